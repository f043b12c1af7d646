// Every input that ever crashed a fuzz target (tests/fuzz/crashes/<target>/) and the seeds
// written by hand (tests/fuzz/seeds/<target>/) run clean through their targets.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace {

// Inputs with bytes git would take for binary are kept as hex text ("<name>.hex").
std::vector<char> readInput(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  // Only the .hex extension turns decoding on, so a raw input must not carry it.
  if (file.extension() != ".hex") return bytes;
  std::vector<char> out;
  // Holds the first digit of a pair until the second arrives, with -1 for none: "4a" gives high =
  // 4, then pushes 4 * 16 + 10 = 74.
  int high = -1;
  for (char c : bytes) {
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                  : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                              : -1;
    // Spaces, line breaks and other non-digits are skipped, even inside a pair. Letters a to f in
    // a note would be read as digits, and a last digit without a partner is dropped.
    if (v < 0) continue;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<char>(high * 16 + v));
      high = -1;
    }
  }
  return out;
}

void replayFolder(const fs::path& folder) {
  // A missing folder counts as nothing to replay, and the test passes.
  if (!fs::is_directory(folder)) return;
  for (const auto& dir : fs::directory_iterator(folder)) {
    if (!dir.is_directory()) continue;
    const std::string name = dir.path().filename().string();
    const auto target = fuzz::targets().find(name);
    // The assert leaves this function, so target is not dereferenced at end() and the folders
    // after it are not replayed.
    ASSERT_NE(target, fuzz::targets().end()) << dir.path() << " names no fuzz target";
    for (const auto& file : fs::directory_iterator(dir.path())) {
      if (!file.is_regular_file()) continue;
      const std::vector<char> bytes = readInput(file.path());
      SCOPED_TRACE(file.path().string());
      EXPECT_EQ(target->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                0);
    }
  }
}

}  // namespace

TEST(FuzzReplay, KeptCrashesRunClean) {
  replayFolder(fs::path(QM_SOURCE_DIR) / "tests/fuzz/crashes");
}

TEST(FuzzReplay, HandWrittenSeedsRunClean) {
  replayFolder(fs::path(QM_SOURCE_DIR) / "tests/fuzz/seeds");
}

// A target registers itself during static initialisation, so a name is missing here when its
// fuzz_*.cpp is not linked in. The list is kept by hand: add each new target's name.
TEST(FuzzReplay, EveryLoaderHasATarget) {
  for (const char* name :
       {"settings", "settings_scrambled", "config", "json", "layout", "tables", "sprite", "sheet",
        "bmfont", "ad_answer", "cloud_copy", "expression", "text_params"})
    EXPECT_TRUE(fuzz::targets().contains(name)) << name;
}
