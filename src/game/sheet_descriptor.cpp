#include "game/sheet_descriptor.h"

std::optional<int> SheetDescriptor::getFrameIndex(const std::string& name) const {
  auto it = frameIndex.find(name);
  if (it == frameIndex.end()) return std::nullopt;
  return it->second;
}

namespace {

int intOf(const nlohmann::json& rec, const char* key) {
  auto it = rec.find(key);
  return it != rec.end() && it->is_number() ? static_cast<int>(it->get<double>()) : 0;
}

}  // namespace

std::optional<SheetDescriptor> readSheetDescriptor(const nlohmann::json& doc,
                                                   const std::string& file,
                                                   std::vector<std::string>& problems) {
  if (!doc.is_object() || !doc.contains("options") || !doc["options"].is_object() ||
      !doc["options"].contains("frames") || !doc["options"]["frames"].is_array()) {
    problems.push_back(file + ": not a sheet descriptor");
    return std::nullopt;
  }
  const auto& options = doc["options"];
  SheetDescriptor d;
  d.sheetContentWidth = intOf(options, "sheetContentWidth");
  d.sheetContentHeight = intOf(options, "sheetContentHeight");
  for (const auto& f : options["frames"]) {
    qm::SheetFrame frame;
    if (f.is_object()) {
      frame.x = intOf(f, "x");
      frame.y = intOf(f, "y");
      frame.width = intOf(f, "width");
      frame.height = intOf(f, "height");
      if (f.contains("sourceWidth")) {
        frame.trimmed = true;
        frame.sourceX = intOf(f, "sourceX");
        frame.sourceY = intOf(f, "sourceY");
        frame.sourceWidth = intOf(f, "sourceWidth");
        frame.sourceHeight = intOf(f, "sourceHeight");
      }
    }
    bool inside = frame.width > 0 && frame.height > 0 && frame.x >= 0 && frame.y >= 0 &&
                  (d.sheetContentWidth == 0 || frame.x + frame.width <= d.sheetContentWidth) &&
                  (d.sheetContentHeight == 0 || frame.y + frame.height <= d.sheetContentHeight);
    if (!inside) {
      problems.push_back(file + ": frame " + std::to_string(d.frames.size() + 1) +
                         " lies outside the sheet");
    }
    // Kept in place either way, so the numbers of the later frames stay right.
    d.frames.push_back(frame);
  }
  if (doc.contains("names") && doc["names"].is_object()) {
    for (const auto& [name, number] : doc["names"].items()) {
      int n = number.is_number() ? static_cast<int>(number.get<double>()) : 0;
      if (n < 1 || n > static_cast<int>(d.frames.size())) {
        problems.push_back(file + ": name \"" + name + "\" has no frame");
        continue;
      }
      d.frameIndex[name] = n;
    }
  }
  return d;
}
