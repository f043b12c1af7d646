/*
 * Turns a parsed sheet descriptor into frame rectangles and a name lookup, collecting complaints
 * in `problems` instead of stopping at the first. Only a document without a frames array under
 * "options" yields nothing: a bad number becomes 0, a bad frame is reported but kept, a bad name
 * is dropped. Names are read last because their check needs the final frame count.
 */
#include "game/sheet_descriptor.h"

#include "platform/json/json.h"

std::optional<int> SheetDescriptor::getFrameIndex(const std::string& name) const {
  auto it = frameIndex.find(name);
  if (it == frameIndex.end()) return std::nullopt;
  return it->second;
}

namespace {

// Pixel numbers of a sheet: no texture is larger, and beyond int they would be undefined.
constexpr qm::IntRange kPixels{0, 16384};
// Trim offsets may be negative, unlike positions and sizes.
constexpr qm::IntRange kOffsets{-16384, 16384};

// A whole number field of `rec` (0 when absent); a bad one is reported as `where`.key and read
// as 0.
int intOf(const nlohmann::json& rec, const char* key, const std::string& where,
          std::vector<std::string>& problems, qm::IntRange range = kPixels) {
  auto it = rec.find(key);
  if (it == rec.end() || it->is_null()) return 0;
  std::string why;
  if (auto n = qm::checkedInt(*it, range, &why)) return *n;
  problems.push_back(where + "." + key + ": " + why + " (" + it->dump() + ")");
  return 0;
}

}  // namespace

std::optional<SheetDescriptor> readSheetDescriptor(const nlohmann::json& doc,
                                                   const std::string& file,
                                                   std::vector<std::string>& problems) {
  // The order matters: operator[] on a const json object is undefined for a missing key, so each
  // contains() has to come first.
  if (!doc.is_object() || !doc.contains("options") || !doc["options"].is_object() ||
      !doc["options"].contains("frames") || !doc["options"]["frames"].is_array()) {
    problems.push_back(file + ": not a sheet descriptor");
    return std::nullopt;
  }
  const auto& options = doc["options"];
  SheetDescriptor d;
  d.sheetContentWidth = intOf(options, "sheetContentWidth", file + ": options", problems);
  d.sheetContentHeight = intOf(options, "sheetContentHeight", file + ": options", problems);
  for (const auto& f : options["frames"]) {
    qm::SheetFrame frame;
    if (f.is_object()) {
      // The frame is not stored yet, so the size plus one is its 1-based number.
      const std::string where = file + ": frame " + std::to_string(d.frames.size() + 1);
      frame.x = intOf(f, "x", where, problems);
      frame.y = intOf(f, "y", where, problems);
      frame.width = intOf(f, "width", where, problems);
      frame.height = intOf(f, "height", where, problems);
      // This field alone decides whether the frame is trimmed; without it the other source fields
      // are ignored.
      if (f.contains("sourceWidth")) {
        frame.trimmed = true;
        frame.sourceX = intOf(f, "sourceX", where, problems, kOffsets);
        frame.sourceY = intOf(f, "sourceY", where, problems, kOffsets);
        frame.sourceWidth = intOf(f, "sourceWidth", where, problems);
        frame.sourceHeight = intOf(f, "sourceHeight", where, problems);
      }
    }
    // A sheet size of 0 counts as unknown and leaves that edge unchecked. With a width of 128, x =
    // 100 and width = 30 reach 130 and fail. An entry that is no object keeps its zero size and
    // fails too.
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
      // With 12 frames, 0 and 13 are refused. The number stays 1-based, so its frame is at index n
      // - 1.
      const auto n = qm::checkedInt(number, {1, static_cast<int>(d.frames.size())});
      if (!n) {
        problems.push_back(file + ": name \"" + name + "\" has no frame (" + number.dump() + ")");
        continue;
      }
      d.frameIndex[name] = *n;
    }
  }
  return d;
}
