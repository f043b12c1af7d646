// How long one change of the settings store takes (every change rewrites the whole file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/mgr_settings.h"

namespace {

void BM_SettingsSet(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "qm-bench-settings";
  // Clears what an interrupted run may have left, so the store starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  mgr_settings s({dir, dir / "tmp", "bench-device"});
  // Every third value is text and the rest are numbers: with 100 keys, 34 texts.
  for (int i = 0; i < state.range(0); ++i)
    s.set("key." + std::to_string(i), i % 3 == 0 ? nlohmann::json("text, with commas " + std::to_string(i)) : nlohmann::json(i), true);
  long n = 0;
  // Counting up makes each call a real change, never a repeat of the stored value.
  for (auto _ : state) s.set("coins", ++n);
  state.SetLabel(std::to_string(std::filesystem::file_size(s.file())) + " bytes per write");
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsSet)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
