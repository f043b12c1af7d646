// Frame strips of the one-shot effects and the particle images.
#include "art.h"

namespace artc {

Image makeEffectStrip(const Art& art, const std::string& kind, int fw, int fh, int count,
                      const std::map<std::string, std::string>& kv) {
  fail(art, "effect '" + kind + "' is not known");
}

Image makeParticle(const Art& art, const std::string& kind, int w, int h, const std::map<std::string, std::string>& kv) {
  fail(art, "particle '" + kind + "' is not known");
}

}  // namespace artc
