/*
 * Checks the settings store and the file behind it: value conversion, file format, recovery after
 * damage, and the copy exchanged through the temporary folder. A plain set saves the store and
 * raises sync_ver, and that counter later decides whether a copy is newer than the local store. A
 * save goes through a temporary file and a rename, and the previous state is kept as a backup that
 * load falls back to when the main file does not decode.
 */
#include "core/mgr_settings.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "core/enc.h"
#include "platform/files/files.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

mgr_settings& S() { return mgr_settings::instance(); }

std::vector<fs::path> corruptFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("settings.jsn.corrupt-")) out.push_back(e.path());
  return out;
}

TEST(Settings, GetterRules) {
  CoreServices core;
  const std::pair<const char*, json> stored[] = {
      {"num12", 12},      {"text12", "12"},    {"abc", "abc"},     {"t", true},
      {"f", false},       {"zero", 0},         {"neg", -1},        {"half", 0.5},
      {"twoHalf", 2.5},   {"yes", "yes"},      {"tRue", "tRue"},   {"True", "True"},
      {"TRUE", "TRUE"},   {"true", "true"},    {"empty", ""},      {"big", 1234567},
      {"inf", "inf"},     {"hex", "0x10"}};
  for (const auto& [k, v] : stored) S().set(k, v, true);

  struct Row {
    const char* key;
    // A double, since getInt hands back fractions such as 0.5 unrounded.
    double i;
    bool b;
    const char* s;
  };
  // Numbers count as true above zero, so 0.5 is true and -1 false. A text is true only as true,
  // True or TRUE, which leaves "12" and "tRue" false. For getInt a numeric text is converted,
  // "0x10" to 16 as well, while "inf", booleans and an absent key give 0.
  const Row rows[] = {
      {"num12", 12, true, "12"},    {"text12", 12, false, "12"},  {"abc", 0, false, "abc"},
      {"t", 0, true, "true"},       {"f", 0, false, "false"},     {"zero", 0, false, "0"},
      {"neg", -1, false, "-1"},     {"half", 0.5, true, "0.5"},   {"twoHalf", 2.5, true, "2.5"},
      {"yes", 0, false, "yes"},     {"tRue", 0, false, "tRue"},   {"True", 0, true, "True"},
      {"TRUE", 0, true, "TRUE"},    {"true", 0, true, "true"},    {"empty", 0, false, ""},
      {"big", 1234567, true, "1234567"}, {"absent", 0, false, ""},
      {"inf", 0, false, "inf"},     {"hex", 16, false, "0x10"}};
  for (const Row& r : rows) {
    EXPECT_EQ(S().getInt(r.key), r.i) << r.key;
    EXPECT_EQ(S().getBool(r.key), r.b) << r.key;
    EXPECT_EQ(S().getBoolStr(r.key), r.b ? "true" : "false") << r.key;
    EXPECT_EQ(S().getStr(r.key), r.s) << r.key;
  }
  EXPECT_TRUE(S().get("absent").is_null());
}

TEST(Settings, SetIntTakesOnlyNumbers) {
  CoreServices core;
  // A text is not converted here as getInt would do: "5" is stored as 0.
  S().setInt("a", "5");
  EXPECT_EQ(S().get("a"), json(0));
  S().setInt("b", 7.0);
  EXPECT_TRUE(S().get("b").is_number_integer());
  S().setInt("c", 2.5);
  EXPECT_EQ(S().getInt("c"), 2.5);
  S().incInt("b");
  EXPECT_EQ(S().getInt("b"), 8);
  S().decInt("b");
  EXPECT_EQ(S().getInt("b"), 7);
}

TEST(Settings, FileHasCrLfAfterSeparatorsOnlyAndRoundTripsTexts) {
  CoreServices core({.cfgOverrides = {{"settings_compressed", false}}});
  // Mixes commas with quotes and a backslash, so that splitting at commas without following the
  // JSON escapes would change the text.
  const std::string commas = "a,b, c ,,\"q,\" \\, end,";
  S().set("commas", commas);
  S().set("list", json::array({1, "x,y", 3}));
  const std::string text = core.dir().read("documents/settings.jsn");
  EXPECT_EQ(text.front(), '{');
  // Every comma outside a text is followed by CR LF; those inside texts are untouched.
  bool inText = false;
  int separators = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Skips the escaped character too; otherwise an escaped quote inside a text would flip inText
    // and invert the rest of the scan.
    if (text[i] == '\\' && inText) { ++i; continue; }
    if (text[i] == '"') inText = !inText;
    if (text[i] == ',' && !inText) {
      ++separators;
      EXPECT_EQ(text.substr(i + 1, 2), "\r\n") << "at " << i;
    }
  }
  EXPECT_EQ(separators, 5);  // between the four members, and inside the list of three
  // Loads and saves repeatedly, because a CR LF slipped into a text would pile up from round to
  // round.
  for (int round = 0; round < 3; ++round) {
    S().load();
    S().set("n", round);
  }
  EXPECT_EQ(S().getStr("commas"), commas);
  EXPECT_EQ(S().get("list"), json::array({1, "x,y", 3}));
  const json decoded = json::parse(core.dir().read("documents/settings.jsn"));
  EXPECT_EQ(decoded["key"], "test-device");
}

TEST(Settings, SyncVerRisesWithEverySaveAndStartUp) {
  CoreServices core;
  S().init();
  auto fileVer = [&] {
    return mgr_settings::decodeContent(core.dir().read("documents/settings.jsn"))["sync_ver"].get<int>();
  };
  EXPECT_EQ(fileVer(), 1);
  EXPECT_EQ(S().getInt("launchTimes"), 1);
  S().set("a", 1);
  S().set("a", 2);
  EXPECT_EQ(fileVer(), 3);
  // init raises launchTimes and saves once, so version 3 becomes 4.
  S().init();
  EXPECT_EQ(fileVer(), 4);
  EXPECT_EQ(S().getInt("launchTimes"), 2);
}

TEST(Settings, SetWithNothingRemovesTheKeyFromTheFile) {
  CoreServices core;
  S().set("gone", "soon");
  S().set("gone", nullptr);
  EXPECT_FALSE(mgr_settings::decodeContent(core.dir().read("documents/settings.jsn")).contains("gone"));
  S().set("", 5);  // an empty key does nothing
  EXPECT_FALSE(S().store().contains(""));
}

TEST(Settings, WrittenScrambledOnlyWhenCompressedAndNotDebug) {
  struct Case {
    bool compressed, debug, scrambled;
  };
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false}}) {
    CoreServices core({.cfgOverrides = {{"settings_compressed", c.compressed}, {"debug", c.debug}}});
    S().set("coins", 42);
    const std::string text = core.dir().read("documents/settings.jsn");
    EXPECT_EQ(enc::isScrambled(text), c.scrambled);
    S().load();
    EXPECT_EQ(S().getInt("coins"), 42);
  }
}

class CorruptSettings : public ::testing::TestWithParam<std::string> {};

TEST_P(CorruptSettings, KeepsTheBadFileAsideLogsAndFallsBackToTheBackup) {
  CoreServices core;
  S().set("coins", 100);
  S().set("coins", 250);  // the backup now holds 100, the file 250
  const std::string bad = GetParam();
  core.dir().write("documents/settings.jsn", bad);

  S().load();
  EXPECT_EQ(S().getInt("coins"), 100) << "restored from the last good copy";
  auto aside = corruptFiles(core.documents());
  ASSERT_EQ(aside.size(), 1u);
  // The damaged bytes must be kept exactly as they were found.
  EXPECT_EQ(core.dir().read("documents/" + aside[0].filename().string()), bad);
  EXPECT_NE(core.console().find("does not decode"), std::string::npos);
  const std::string errors = core.dir().read("documents/error.log");
  EXPECT_NE(errors.find("kept aside"), std::string::npos);

  S().set("coins", 300);  // the store works again
  S().load();
  EXPECT_EQ(S().getInt("coins"), 300);
}

std::string wrongKeyScrambled() {
  // A valid store scrambled with other shifts: starts with "nz" but unscrambles to garbage.
  std::string plain = "{\"coins\":999}";
  for (char& c : plain) c = static_cast<char>(c + 7);
  return "nz" + plain;
}

// The damage differs in kind: bytes that are no text, a store cut off in the middle of a key, and
// "[1,2,3]", which is valid JSON but not the object a store has to be.
INSTANTIATE_TEST_SUITE_P(Files, CorruptSettings,
                         ::testing::Values(std::string("\x01\x02garbage\xff"),
                                           std::string("{\"coins\":250,\r\n\"sync_"),
                                           wrongKeyScrambled(), std::string(""),
                                           std::string("[1,2,3]")));

TEST(Settings, CorruptFileWithoutBackupStartsFresh) {
  CoreServices core;
  core.dir().write("documents/settings.jsn", "not json");
  S().init();
  // The value 1 means counting began from nothing; the bad file is put aside even though no backup
  // can replace it.
  EXPECT_EQ(S().getInt("launchTimes"), 1);
  EXPECT_EQ(corruptFiles(core.documents()).size(), 1u);
}

// A power cut right after a save must leave the old file or the new one whole: the new content
// reaches the disk before it takes the name, and the rename is flushed after.
TEST(Settings, SaveFlushesTheNewFileBeforeTheRenameAndTheFolderAfter) {
  CoreServices core;
  S().set("coins", 1);
  auto& sync = qm::files::syncFunction();
  // Kept to be put back: the replacement below refers to locals of this test and must not outlive
  // it.
  const auto free = sync;
  std::vector<std::string> flushed;
  int result = 0;
  sync = [&](int fd) {
    char buf[4096];
    // On Linux this link gives the path behind a descriptor, so each flush can be named. Whether
    // the .tmp file still exists then tells if the rename has happened.
    const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
    const bool renamed = !fs::exists(core.documents() / "settings.jsn.tmp");
    flushed.push_back(fs::path(std::string(buf, n > 0 ? n : 0)).filename().string() +
                      (renamed ? " (renamed)" : ""));
    return result;
  };
  S().set("coins", 2);
  // The folder is flushed twice, once while the .tmp name still exists and once after the rename.
  EXPECT_EQ(flushed, (std::vector<std::string>{"settings.jsn.tmp", "documents", "documents (renamed)"}));

  // A flush that fails leaves the old file in place and no stray copy.
  result = -1;
  S().set("coins", 3);
  sync = free;
  EXPECT_EQ(mgr_settings::decodeContent(core.dir().read("documents/settings.jsn"))["coins"], 2);
  EXPECT_FALSE(fs::exists(core.documents() / "settings.jsn.tmp"));
  EXPECT_EQ(S().getInt("coins"), 3) << "the store in memory keeps the change";
}

TEST(Settings, KilledWriterAlwaysLeavesADecodableFile) {
  CoreServices core;
  const fs::path docs = core.documents();
  std::mt19937 rng(12345);
  long lastVer = 0;
  for (int round = 0; round < 40; ++round) {
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child has a store of its own on the same folder, and its load takes up what the last
      // killed writer left.
      mgr_settings s({docs, core.temporary(), "crash-device"});
      s.load();
      (void)!write(started[1], "!", 1);
      // Saves without end until the kill. The text runs from 500 to 799 characters, so the file's
      // length keeps changing.
      for (long i = 0;; ++i) s.set("counter", i), s.set("text", std::string(500 + i % 300, 'x'));
    }
    // The random kill time counts from when the writer runs, not from the fork: a busy machine
    // may start the child late.
    char ready = 0;
    // The parent drops its writing end first; otherwise a child that died early would leave the
    // read below waiting forever.
    close(started[1]);
    (void)!read(started[0], &ready, 1);
    close(started[0]);
    usleep(std::uniform_int_distribution<int>(200, 4000)(rng));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    const std::string text = core.dir().read("documents/settings.jsn");
    if (text.empty() && lastVer == 0) continue;  // killed before its first write
    const json v = mgr_settings::decodeContent(text);
    ASSERT_TRUE(v.is_object()) << "round " << round << ": " << text.substr(0, 80);
    const long ver = v["sync_ver"].get<long>();
    // Equal is allowed, as a child may be killed before its first save completes.
    EXPECT_GE(ver, lastVer) << "round " << round;
    lastVer = ver;
  }
  EXPECT_GT(lastVer, 0);
  EXPECT_TRUE(corruptFiles(docs).empty());
}

TEST(SettingsCloudCopy, SaveToTempIsPlainAndDoesNotRaiseTheCounter) {
  // With these settings the main file is scrambled, so the plain copy is saveToTemp's own doing
  // and not the configuration's.
  CoreServices core({.cfgOverrides = {{"settings_compressed", true}, {"debug", false}}});
  S().set("text", "a, b");
  const auto ver = S().get("sync_ver");
  S().saveToTemp();
  const std::string copy = core.dir().read("tmp/settings.jsn");
  EXPECT_FALSE(enc::isScrambled(copy));
  EXPECT_NE(copy.find(",\r\n"), std::string::npos);
  const json v = json::parse(copy);
  EXPECT_EQ(v["sync_ver"], ver);
  EXPECT_EQ(v["key"], "test-device");
  EXPECT_EQ(v["text"], "a, b");
}

TEST(SettingsCloudCopy, AdoptsOnlyAStrictlyNewerCopyAndDeletesIt) {
  struct Case {
    json remoteVer;
    int localVer;
    bool adopted;
  };
  // A tie at 10 keeps the local store, and a copy without sync_ver is not adopted even against
  // version 1.
  const Case cases[] = {{10, 9, true}, {10, 10, false}, {10, 11, false}, {nullptr, 1, false}};
  for (const Case& c : cases) {
    CoreServices core;
    // Each set saves once, so nine of them bring the local sync_ver to 9.
    for (int i = 0; i < c.localVer; ++i) S().set("who", "local");
    json remote = {{"who", "remote"}, {"text", "x, y,z"}};
    if (!c.remoteVer.is_null()) remote["sync_ver"] = c.remoteVer;
    core.dir().write("tmp/settings.jsn", mgr_settings::encode(remote));
    S().loadFromTemp();
    EXPECT_EQ(S().getStr("who"), c.adopted ? "remote" : "local") << c.remoteVer << " vs " << c.localVer;
    if (c.adopted) EXPECT_EQ(S().getStr("text"), "x, y,z");
    EXPECT_FALSE(fs::exists(core.temporary() / "settings.jsn"));
    S().loadFromTemp();  // nothing left to adopt
    EXPECT_NE(core.console().find("load temp settings failed"), std::string::npos);
  }
}

TEST(SettingsCloudCopy, UndecodableOrNonObjectCopyIsIgnored) {
  // Left without its closing brace for the bodies to finish. Version 99 would beat the local 1, so
  // a refusal must come from the content.
  const std::string newer = R"({"sync_ver":99,"who":"remote")";
  const std::string bodies[] = {
      "<html>500</html>", "[1,2]",
      newer + R"(,"bag":{"coins":1}})",  // not the store's flat shape
      newer + R"(,"pad":")" + std::string(mgr_settings::kMaxCloudCopyBytes, 'x') + "\"}",
      // Numbers no counter of the game reaches, which every int or long long cast would
      // turn into undefined behaviour.
      R"({"sync_ver":1e300,"who":"remote"})", newer + R"(,"role.coins":-1e30})",
      newer + R"(,"role.coins":18446744073709551615})",
  };
  for (const std::string& body : bodies) {
    CoreServices core;
    S().set("who", "local");
    core.dir().write("tmp/settings.jsn", body);
    S().loadFromTemp();
    EXPECT_EQ(S().getStr("who"), "local") << body.substr(0, 40);
    EXPECT_NE(core.console().find("load decoded error"), std::string::npos);
    EXPECT_FALSE(fs::exists(core.temporary() / "settings.jsn"));
  }
}

}  // namespace
