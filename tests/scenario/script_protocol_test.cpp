// The game run as a program with --script: its standard output carries the driver's answers
// and nothing else, while the game's own console lines still appear on standard error.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Parsing with exceptions off turns bad input into a discarded value instead of a throw. Valid
// JSON alone is not enough: a line "12" parses but is no object, so it is refused.
bool isAnswer(const std::string& line) {
  if (line.starts_with("ok ") || line.starts_with("error ")) return true;
  const auto j = nlohmann::json::parse(line, nullptr, false);
  return !j.is_discarded() && j.is_object();
}

TEST(ScriptProtocol, StandardOutputHoldsOnlyTheDriversAnswers) {
  const TempDir dir;
  const auto script = dir.path() / "play.txt";
  const auto shot = dir.path() / "menu.png";
  // The checks below go by position: lines[1] answers "dump" and lines[7] answers "bogus". Moving
  // a command means moving its check.
  const std::vector<std::string> commands{"frames 240",
                                          "dump",
                                          "tap-id btnPlay",
                                          "frames 120",
                                          "settings",
                                          "tap 320 568",
                                          "screenshot " + shot.string(),
                                          "bogus",
                                          "frames x",
                                          "quit"};
  {
    // The inner block closes the stream, so the whole script is on disk before the game starts.
    std::ofstream out(script);
    out << "# comments and blank lines get no answer\n\n";
    for (const auto& c : commands) out << c << '\n';
    out << "frames 1\n";  // after quit: never read
  }
  const auto errFile = dir.path() / "stderr.txt";
  // Only standard error is redirected to a file; standard output goes through the pipe, which
  // keeps the two apart for the checks. The quotes let the paths contain spaces.
  const std::string cmd = std::string("'") + QM_GAME_BINARY + "' --headless --res '" + QM_RES_DIR +
                          "' --data-dir '" + (dir.path() / "data").string() + "' --script '" +
                          script.string() + "' 2>'" + errFile.string() + "'";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  // Reads to the end of the output before pclose, so the game cannot block on a full pipe.
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  // The two bad commands in the script must not change the exit status.
  EXPECT_EQ(pclose(p), 0);

  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Ten commands give ten lines. An answer to the comment, to the blank line or to the "frames 1"
  // after quit would make eleven.
  ASSERT_EQ(lines.size(), commands.size()) << out;
  for (const auto& l : lines) EXPECT_TRUE(isAnswer(l)) << "not an answer: " << l;
  EXPECT_EQ(lines.front(), "ok frames 240");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["scene"], "scn_mainmenu");
  EXPECT_TRUE(lines[7].starts_with("error unknown command")) << lines[7];
  EXPECT_EQ(lines.back(), "ok quit");

  std::ifstream err(errFile);
  const std::string console{std::istreambuf_iterator<char>(err), {}};
  EXPECT_NE(console.find("content ratio"), std::string::npos)
      << "the game's console lines go to stderr";
}

}  // namespace
