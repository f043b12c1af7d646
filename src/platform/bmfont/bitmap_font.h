#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display/image_sheet.h"

// Bitmap fonts from descriptors in the common AngelCode text form: lines tagged "info",
// "common", "page", "chars", "char" and "kerning" with key=value pairs.
namespace qm {

struct BmGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // on its page, pixels
  int xOffset = 0, yOffset = 0, xAdvance = 0;
  int page = 0;
};

struct BmFontDescriptor {
  int lineHeight = 0;
  int base = 0;
  std::vector<std::string> pages;  // page files, relative to the descriptor
  std::map<char32_t, BmGlyph> glyphs;
  std::map<std::pair<char32_t, char32_t>, int> kerning;
};

struct BmFontParse {
  std::optional<BmFontDescriptor> font;
  std::string error;  // names the line that failed
};

// Reads a descriptor; unknown tags and keys are ignored. An error when no "common" line or no
// glyph is found, or a number does not read.
[[nodiscard]] BmFontParse parseBmFont(std::string_view text);

// A font ready to draw: its descriptor and one sheet per page (glyph i of the sheet is the
// glyph whose index is in `frameOf`).
struct BitmapFont {
  BmFontDescriptor descriptor;
  std::vector<ImageSheetPtr> pages;
  std::map<char32_t, int> frameOf;  // 1-based frame on the glyph's page sheet
  int spaceAdvance = 0;
};

// The registry of charsets, by name. Registering a known name again does nothing.
class Charsets final {
 public:
  [[nodiscard]] static Charsets& shared();

  // Loads `descriptorFile` and its page images (page names must stay inside the descriptor's
  // folder). False, with a log line, when it cannot be read; the name stays unregistered.
  bool registerCharset(const std::string& name, const std::filesystem::path& descriptorFile,
                       int spaceAdvance);
  [[nodiscard]] std::shared_ptr<const BitmapFont> find(const std::string& name) const;
  void clear();

 private:
  std::map<std::string, std::shared_ptr<const BitmapFont>> fonts_;
};

}  // namespace qm
