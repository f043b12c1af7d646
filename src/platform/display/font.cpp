#include "platform/display/font.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <set>
#include <utility>

#include "platform/core/log.h"

namespace qm {

namespace {

struct FontFile {
  std::string path;
  int index = 0;
  bool syntheticBold = false;  // bold was asked for but the face found is lighter
};

bool covers(FcPattern* font) {
  FcCharSet* cs = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
  return FcCharSetHasChar(cs, 'A') && FcCharSetHasChar(cs, 0x4E2D);  // Latin and CJK
}

FontFile fileOf(FcPattern* font) {
  FontFile f;
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file)
    f.path = reinterpret_cast<const char*>(file);
  int idx = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &idx) == FcResultMatch) f.index = idx;
  int weight = 0;
  if (FcPatternGetInteger(font, FC_WEIGHT, 0, &weight) == FcResultMatch)
    f.syntheticBold = weight < FC_WEIGHT_DEMIBOLD;
  return f;
}

FontFile locate(const std::string& pattern) {
  static std::map<std::string, FontFile> found;
  if (auto it = found.find(pattern); it != found.end()) return it->second;
  FontFile result;
  if (FcInit()) {
    bool system = pattern.empty();
    std::string query = system ? "sans-serif:bold:lang=zh-cn" : pattern;
    bool wantBold = system || query.find("bold") != std::string::npos;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str()));
    if (pat) {
      FcConfigSubstitute(nullptr, pat, FcMatchPattern);
      FcDefaultSubstitute(pat);
      FcResult res;
      if (system) {
        // The best match may lack CJK (a Latin-only bold face): walk the sorted list.
        FcFontSet* set = FcFontSort(nullptr, pat, FcTrue, nullptr, &res);
        if (set) {
          for (int i = 0; i < set->nfont && result.path.empty(); ++i)
            if (covers(set->fonts[i])) result = fileOf(set->fonts[i]);
          FcFontSetDestroy(set);
        }
      }
      if (result.path.empty()) {
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        if (match) {
          result = fileOf(match);
          FcPatternDestroy(match);
        }
      }
      FcPatternDestroy(pat);
    }
    if (!wantBold) result.syntheticBold = false;
  }
  if (result.path.empty()) logWarn("font: fontconfig found no font for \"" + pattern + "\"");
  found[pattern] = result;
  return result;
}

std::map<std::pair<std::string, int>, TTF_Font*>& fonts() {
  static std::map<std::pair<std::string, int>, TTF_Font*> f;
  return f;
}

}  // namespace

std::string findFontFile(const std::string& pattern) { return locate(pattern).path; }

TTF_Font* openFont(const std::string& pattern, int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto key = std::make_pair(pattern, pixelSize);
  auto& cache = fonts();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    logError(std::string("font: SDL_ttf will not start: ") + TTF_GetError());
    return cache[key] = nullptr;
  }
  FontFile f = locate(pattern);
  TTF_Font* font = nullptr;
  if (!f.path.empty()) {
    font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index);
    if (!font) logWarn("font: cannot open \"" + f.path + "\": " + TTF_GetError());
    if (font && f.syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  }
  return cache[key] = font;
}

void closeAllFonts() {
  for (auto& [k, f] : fonts())
    if (f) TTF_CloseFont(f);
  fonts().clear();
}

}  // namespace qm
