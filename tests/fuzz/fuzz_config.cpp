// The per-store configuration file, for each store the game can run under.
#include "core/cfg.h"
#include "fuzz_target.h"

QM_FUZZ_TARGET(config) {
  for (const char* store : {"apple", "google", ""}) {
    cfg c;
    if (!c.loadText(fuzz::text(data, size), store)) continue;
    (void)c.logFlags();
    for (const auto& [key, value] : c.cfgex().items()) {
      (void)c.getStr(key);
      (void)c.getBool(key);
      (void)c.getNumber(key);
    }
  }
  return 0;
}
