// The scrambled settings file: the bytes after "nz" as found on disk, and any plain text in
// the form a save writes it.
#include <string>

#include "core/enc.h"
#include "core/mgr_settings.h"
#include "fuzz_target.h"

QM_FUZZ_TARGET(settings_scrambled) {
  const std::string_view in = fuzz::text(data, size);
  (void)mgr_settings::decodeContent(std::string(enc::kPrefix) + std::string(in));
  const auto plain = mgr_settings::decodeContent(std::string(in));
  if (mgr_settings::decodeContent(enc::wrap(in)) != plain)
    fuzz::fail("the scrambled form reads otherwise than the plain one");
  if (enc::decode(enc::encode(in)) != in) fuzz::fail("unscrambling does not undo scrambling");
  return 0;
}
