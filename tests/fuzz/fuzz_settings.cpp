// The settings file as read at start-up: whatever decodes must survive a save and a reload.
#include <string>

#include "core/mgr_settings.h"
#include "fuzz_target.h"

QM_FUZZ_TARGET(settings) {
  const std::string content(fuzz::text(data, size));
  const auto store = mgr_settings::decodeContent(content);
  if (store.is_null()) return 0;
  if (!store.is_object()) fuzz::fail("a decoded store is not an object");
  if (mgr_settings::decodeContent(mgr_settings::encode(store)) != store)
    fuzz::fail("a store does not read back as it was written");
  return 0;
}
