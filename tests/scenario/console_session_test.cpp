// The console's commands over the real game model and settings.
#include "screens/console_session.h"

#include <gtest/gtest.h>

#include "app_layers.h"
#include "core/cfg.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// The tests drive ConsoleSession objects by key names and recall(), with the app's start option
// off, and judge the outcome from `lines`, the settings and the game model.
class Console : public ::testing::Test {
 protected:
  // What was typed outlives a ConsoleSession, as the history test below shows, so the run is reset
  // on both sides of a test; else one test's commands could turn up in the next.
  Console() : app({.start = false, .layers = registerLayers}) { ConsoleSession::resetRun(); }
  ~Console() override { ConsoleSession::resetRun(); }

  // Types `line` key by key and presses enter; gives the lines the command added.
  std::vector<std::string> type(ConsoleSession& s, const std::string& line) {
    // Capitals go out as "u_" plus the small letter, so 'Q' becomes "u_q"; a space has its own key
    // name and other characters are sent as themselves. The cast keeps isupper defined for bytes
    // above 127.
    for (char c : line) {
      if (c == ' ') s.processKey("space");
      else if (std::isupper(static_cast<unsigned char>(c))) s.processKey(std::string("u_") + char(std::tolower(c)));
      else s.processKey(std::string(1, c));
    }
    // Taken before enter, while the last line is still the prompt being typed. With n lines here,
    // a one-line answer lands at index n and the new prompt at n + 1, so the loop gives just the
    // answer. After "clear" one line is left and the result is empty.
    const std::size_t before = s.lines.size();
    s.processKey("enter");
    std::vector<std::string> out;
    // The echoed command is the line before `before`; the new prompt is the last.
    for (std::size_t i = before; i + 1 < s.lines.size(); ++i) out.push_back(s.lines[i].get<std::string>());
    return out;
  }
  static long long coins() { return mgr_settings::instance().getInt("role.coins"); }

  TestApp app;
};

TEST_F(Console, KeysBuildABoundedLineAndCommandsIgnoreCase) {
  ConsoleSession s;
  EXPECT_EQ(s.lines.back(), ">_");
  for (int i = 0; i < 33; ++i) s.processKey("a");
  EXPECT_EQ(s.text().size(), 32u) << "the 33rd byte is dropped";
  for (int i = 0; i < 3; ++i) s.processKey("backspace");
  // 29 letters remain of the 32. The key named slash types a backslash and backslant types a
  // forward slash; with the Q the line is back at 32 bytes.
  s.processKey("slash");
  s.processKey("backslant");
  s.processKey("u_q");
  EXPECT_EQ(s.text(), std::string(29, 'a') + "\\/Q");
  EXPECT_EQ(s.lines.back(), ">" + s.text() + "_");
  for (std::size_t i = 0; i < 33; ++i) s.processKey("backspace");
  EXPECT_EQ(s.text(), "");

  EXPECT_EQ(type(s, "HeLLo"), std::vector<std::string>{"Hello friend."});
  EXPECT_EQ(type(s, "Xyz Q"),
            std::vector<std::string>{"\"Xyz Q\" is not recognized as internal or external command."});
  EXPECT_EQ(type(s, ""), std::vector<std::string>{"Nothing was changed."});
  EXPECT_EQ(s.lines.back(), ">_");
}

TEST_F(Console, GiftsPayOnceAndTheDeepHoleFollowsTheRemoteSwitch) {
  ConsoleSession s;
  const long long start = coins();
  EXPECT_EQ(type(s, "digahole"), std::vector<std::string>{"You digged 500 gold."});
  EXPECT_EQ(type(s, "digahole"), std::vector<std::string>{"Nothing was changed."});
  EXPECT_EQ(coins(), start + 500);
  type(s, "digdeephole");
  type(s, "digdeephole");
  EXPECT_EQ(coins(), start + 10500) << "every time while remotecheat is off";
  mgr_settings::instance().set("remotecheat", true);
  EXPECT_EQ(type(s, "digdeephole"), std::vector<std::string>{"Nothing was changed."});
  EXPECT_EQ(coins(), start + 10500);
  const long long potions = mgr_game::instance().getItemCount("item15");
  type(s, "pray");
  type(s, "pray");
  EXPECT_EQ(mgr_game::instance().getItemCount("item15"), potions + 5);
}

TEST_F(Console, CheatsNeedTheSecretPasswordWhichIsNeverEchoed) {
  ConsoleSession s;
  cfg::instance().setValue("cheatpassword", "");
  EXPECT_EQ(type(s, "cheat gold 100"), std::vector<std::string>{"Cheat mode is not available."});
  EXPECT_EQ(type(s, "cheaton "), std::vector<std::string>{"Password is invalid."})
      << "an empty setting matches nothing, not even an empty word";
  cfg::instance().setValue("cheatpassword", "emberquill");
  EXPECT_EQ(type(s, "cheaton wrong"), std::vector<std::string>{"Password is invalid."});
  EXPECT_EQ(type(s, "cheaton EmberQuill"), std::vector<std::string>{"Cheat mode is turned on."});
  const long long start = coins();
  struct Case {
    const char* line;
    std::vector<std::string> out;
  };
  // The two accepted gold rows add 100 + 16 = 116, checked after the loop, so a refused row that
  // still paid would show there. Hex is read as a number, while 1e300 and inf, which no 64-bit
  // integer can hold, are refused.
  const Case cases[] = {
      {"cheat gold 100", {"You got 100 golds.", "You are evil."}},
      {"cheat gold 0x10", {"You got 16 golds.", "You are evil."}},
      {"cheat gold x", {"Params are not correct."}},
      {"cheat gold 1e300", {"Params are not correct."}},
      {"cheat gold inf", {"Params are not correct."}},
      {"cheat wings 1", {"Params are not correct."}},
      {"cheat god 1", {"You are god now."}},
  };
  for (const Case& c : cases) EXPECT_EQ(type(s, c.line), c.out) << c.line;
  EXPECT_EQ(coins(), start + 116);
  EXPECT_TRUE(mgr_settings::instance().getBool("god"));

  // dump() is searched because a line may be an object, such as a picture, and not just a string.
  for (const json& l : s.lines) EXPECT_EQ(l.dump().find("mberquill"), std::string::npos) << l;
  for (const json& l : ConsoleSession::history()) EXPECT_EQ(l.dump().find("mberquill"), std::string::npos);
  for (const auto& c : ConsoleSession::commands()) EXPECT_EQ(c.find("mberquill"), std::string::npos);
  type(s, "cheatoff");
  EXPECT_EQ(type(s, "cheat gold 1"), std::vector<std::string>{"Cheat mode is not available."});
}

TEST_F(Console, HistoryRecallsNewestFirstAndSurvivesReopeningUntilCleared) {
  {
    // The block ends this session, so what the next one shows must come from state kept outside
    // it.
    ConsoleSession s;
    type(s, "a");
    type(s, "b");
    type(s, "c");
    std::vector<std::string> recalled;
    // Three commands and four recalls: after the oldest the walk wraps to the newest, and each
    // recall replaces the typed text.
    for (int i = 0; i < 4; ++i) {
      s.recall();
      recalled.push_back(s.text());
    }
    EXPECT_EQ(recalled, (std::vector<std::string>{"c", "b", "a", "c"}));
  }
  std::vector<json> shown;
  {
    ConsoleSession s;
    EXPECT_EQ(s.lines.back(), ">_");
    EXPECT_EQ(s.lines.front(), "Zozuved Uvuruv System [version 1.0]");
    EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), json(">b")), s.lines.end());
    s.processKey("img");  // typed "img": one key here, as the digits' keys type their names
    s.processKey("enter");
    // The picture is an object in the line before the new prompt. type() would throw on it, as it
    // reads each line as a string.
    EXPECT_EQ(s.lines[s.lines.size() - 2], (json{{"imagefn", "images/level_door.png"}}));
    type(s, "clear");
    EXPECT_EQ(s.lines, std::vector<json>{">_"});
  }
  ConsoleSession again;
  EXPECT_EQ(again.lines, std::vector<json>{">_"}) << "the history starts anew";
}

}  // namespace
