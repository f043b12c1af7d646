#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/image_sheet.h"

// One packed image sheet as its descriptor file tells it: the frame rectangles (numbered from
// 1), the sheet's size and the frame names.
struct SheetDescriptor {
  std::vector<qm::SheetFrame> frames;
  std::map<std::string, int> frameIndex;  // frame name -> 1-based frame number
  int sheetContentWidth = 0;
  int sheetContentHeight = 0;

  [[nodiscard]] const std::vector<qm::SheetFrame>& getSheet() const { return frames; }
  [[nodiscard]] std::optional<int> getFrameIndex(const std::string& name) const;
};

// Reads a descriptor document: {"options": {"frames": [...], "sheetContentWidth",
// "sheetContentHeight"}, "names": {name: number}}. Frames outside the sheet and names of
// frames it lacks are reported in `problems` and left out.
[[nodiscard]] std::optional<SheetDescriptor> readSheetDescriptor(
    const nlohmann::json& doc, const std::string& file, std::vector<std::string>& problems);
