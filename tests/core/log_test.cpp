/*
 * Checks how Logger formats values and which of its outputs, the console callback, debug.log or
 * error.log, each flag opens. The log:: functions write through whichever logger was last bound,
 * so each test that logs binds its own, with a temporary directory to read the files back from.
 */
#include "core/log.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

// The directory and console string are declared before the logger, so they outlive it. The
// callback holds `this`, so the object must stay where it was built.
struct Captured {
  TempDir dir;
  std::string console;
  std::unique_ptr<Logger> logger;
  explicit Captured(Logger::Flags f) {
    logger = std::make_unique<Logger>(f, dir.path(),
                                      [this](std::string_view l) { console += std::string(l) + "\n"; });
    Logger::bind(logger.get());
  }
  std::string debugLog() const { return dir.read("debug.log"); }
  std::string errorLog() const { return dir.read("error.log"); }
};

TEST(Log, MessageJoinsValuesUpToTheLastPresentWithTabs) {
  // Each value is followed by a tab. A gap before the last present value is written as nil, and
  // the absent ones after it are dropped.
  const LogValue a[] = {"a", {}, "b", {}, {}, {}};
  EXPECT_EQ(log::message(a, 6), "a\tnil\tb\t");
  // With nothing present, one nil still stands for the whole message.
  const LogValue none[] = {{}, {}};
  EXPECT_EQ(log::message(none, 2), "nil\t");
  const LogValue mixed[] = {1, 2.5, true, "x"};
  EXPECT_EQ(log::message(mixed, 4), "1\t2.5\ttrue\tx\t");
}

TEST(Log, RecordDumpStopsAtThreeLevels) {
  // The value under "deep" is announced as a table, but its own keys lie past the limit and are
  // replaced by a notice.
  const nlohmann::json rec = {{"name", "bag"}, {"n", 3}, {"inner", {{"deep", {{"deeper", 1}}}}}};
  const std::string d = log::table2str(rec);
  EXPECT_NE(d.find("  [name] => \"bag\"\n"), std::string::npos) << d;
  EXPECT_NE(d.find("  [n] => 3\n"), std::string::npos);
  EXPECT_NE(d.find("[deep] => table: "), std::string::npos);
  EXPECT_NE(d.find("more than 3 level"), std::string::npos);
  EXPECT_EQ(d.find("[deeper]"), std::string::npos);
}

TEST(Log, WithEveryFlagOffDebugStillPrintsItsFirstTwoValues) {
  Captured c({});
  log::debug("hello", 5, "third");
  // This plain form has no trailing tab or line number, and the third value is dropped.
  EXPECT_EQ(c.console, "hello\t5\n");
  EXPECT_EQ(c.debugLog(), "");
}

TEST(Log, DebugLogResetAtLoadAndLinesNameTheirFileOnce) {
  TempDir dir;
  // The old content has to exist before the Logger is built, since it is the constructor that
  // resets debug.log.
  dir.write("debug.log", "old content\r\n");
  std::string console;
  Logger lg({.debug = true, .debugprint = true, .debuglog = true}, dir.path(),
            [&](std::string_view l) { console += std::string(l) + "\n"; });
  Logger::bind(&lg);
  EXPECT_TRUE(dir.read("debug.log").starts_with("logstart:"));
  log::debug("first");
  // The logged line must directly follow this one, or the number expected below no longer matches.
  const int line = __LINE__ + 1;
  log::debug("second", 2);
  EXPECT_NE(console.find("\nlog_test.cpp\n"), std::string::npos) << console;
  // Equal first and last positions mean that the name occurs exactly once, although two lines were
  // logged.
  EXPECT_EQ(console.find("log_test.cpp"), console.rfind("log_test.cpp")) << "named once";
  EXPECT_NE(console.find("Line" + std::to_string(line) + ": second\t2\t"), std::string::npos);
  const std::string file = dir.read("debug.log");
  EXPECT_EQ(file.find("old content"), std::string::npos);
  EXPECT_NE(file.find(" Line:" + std::to_string(line) + ": second\t2\t\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nlog_test.cpp\r\n"), std::string::npos);
}

TEST(Log, ErrorIgnoresTheDebugSwitchAndIsNeverReset) {
  TempDir dir;
  dir.write("error.log", "kept\r\n");
  Logger lg({.debug = false, .errorlog = true}, dir.path(), [](std::string_view) {});
  Logger::bind(&lg);
  // The debug switch is off, but errors depend on errorlog alone and are appended after the kept
  // line.
  log::error("playSound Error", "click", 0);
  const std::string file = dir.read("error.log");
  EXPECT_TRUE(file.starts_with("kept\r\n"));
  EXPECT_NE(file.find(": playSound Error\tclick\t0\t\r\n"), std::string::npos);
  EXPECT_EQ(dir.read("debug.log"), "");
}

}  // namespace
