// Scene backgrounds, drawn at 160 × 284 (a quarter of the content size) and scaled 4×.
#include "art.h"

namespace artc {

Image makeBackground(const Art& art, const std::string& style, const std::map<std::string, std::string>& kv) {
  fail(art, "background style '" + style + "' is not known");
}

}  // namespace artc
