// A cloud copy of the settings as downloaded: adopted only when it is a flat store with a
// higher save counter, never leaving the store in another shape.
#include <filesystem>
#include <fstream>

#include "core/mgr_settings.h"
#include "fuzz_target.h"
#include "fuzz_world.h"

QM_FUZZ_TARGET(cloud_copy) {
  fuzz::world();
  auto& settings = mgr_settings::instance();
  settings.clear();
  settings.set("sync_ver", 5, true);
  settings.set("role.coins", 100, true);
  {
    std::filesystem::create_directories(settings.tempFile().parent_path());
    std::ofstream out(settings.tempFile(), std::ios::binary | std::ios::trunc);
    if (!out) fuzz::fail("the cloud copy cannot be written where it is read");
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  settings.loadFromTemp();
  const auto& store = settings.store();
  if (!store.is_object()) fuzz::fail("the store is no longer an object");
  for (const auto& [key, value] : store.items())
    if (!value.is_primitive()) fuzz::fail("an adopted store holds a nested value");
  (void)settings.getInt("role.coins");
  (void)settings.getBool("Settings.Sound");
  return 0;
}
