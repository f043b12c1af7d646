#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace qm {

// A packed image sheet's descriptor: "options" (frames with x, y, width, height and, when
// trimmed, sourceX/Y/Width/Height; sheetContentWidth, sheetContentHeight) and "names" (frame
// name to 1-based frame number), read once from the resource tree.
class SheetDescriptorFile final {
 public:
  explicit SheetDescriptorFile(std::string logicalName) : name_(std::move(logicalName)) {}
  // The sheet record ("frames", "sheetContentWidth", "sheetContentHeight"); an empty record
  // (and one log line) when the descriptor cannot be read.
  [[nodiscard]] const nlohmann::json& getSheet() const;
  // The frame number of a frame name, nothing for a name the sheet does not hold. Frames are
  // named by text: "3" finds frame 3, the number 3 finds nothing.
  [[nodiscard]] std::optional<int> getFrameIndex(const std::string& name) const;
  [[nodiscard]] std::optional<int> getFrameIndex(int) const { return std::nullopt; }

 private:
  void load() const;
  std::string name_;
  mutable bool loaded_ = false;
  mutable nlohmann::json sheet_ = nlohmann::json::object();
  mutable nlohmann::json names_ = nlohmann::json::object();
};

// The five revive clouds and the cube set with faces and hurt faces.
[[nodiscard]] const SheetDescriptorFile& texture_clouds();
[[nodiscard]] const SheetDescriptorFile& texture_cube();

}  // namespace qm
