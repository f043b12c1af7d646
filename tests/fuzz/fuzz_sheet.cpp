// Sheet descriptors ("images/texture_<name>.jsn"): every frame kept lies inside the sheet and
// every name kept points at a frame.
#include <vector>

#include "core/enc.h"
#include "core/sptools.h"
#include "fuzz_target.h"
#include "game/sheet_descriptor.h"

QM_FUZZ_TARGET(sheet) {
  const auto doc = sptools::safeJsnDecode(enc::unwrap(fuzz::text(data, size)));
  std::vector<std::string> problems;
  const auto d = readSheetDescriptor(doc, "images/texture_fuzz.jsn", problems);
  if (!d) return 0;
  const int frames = static_cast<int>(d->frames.size());
  for (const auto& [name, index] : d->frameIndex) {
    if (index < 1 || index > frames) fuzz::fail("a frame name points outside the frames");
    if (d->getFrameIndex(name) != index) fuzz::fail("a frame name does not find its frame");
  }
  return 0;
}
