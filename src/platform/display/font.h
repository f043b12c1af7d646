#pragma once

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace qm {

// Path of a font file found through fontconfig for `pattern`; an empty pattern asks for a bold
// sans font that covers both Latin and CJK. Empty when fontconfig finds nothing.
[[nodiscard]] std::string findFontFile(const std::string& pattern = {});

// An open TTF font of that pattern and pixel size, cached and shared; nullptr when no font file
// can be found or opened (logged once).
[[nodiscard]] TTF_Font* openFont(const std::string& pattern, int pixelSize);

// Closes every cached font (at shutdown).
void closeAllFonts();

}  // namespace qm
