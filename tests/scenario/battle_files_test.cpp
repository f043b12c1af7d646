// A long battle of the real game reads its pictures and sounds in its first seconds and no
// file after that, however many taps, effects and monsters follow.
#include <gtest/gtest.h>

#include <numeric>

#include "app_layers.h"
#include "battle/scn_game.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "support/battle_bot.h"
#include "support/test_app.h"

namespace {

std::string recentOpens() {
  const auto files = qm::files::recentContentOpens();
  return std::accumulate(files.begin(), files.end(), std::string(),
                         [](std::string all, const std::string& f) { return all + "\n  " + f; });
}

TEST(BattleFiles, AFewHundredTapsOpenNoFileAfterTheFirstSeconds) {
  TestApp app{{.layers = registerLayers}};
  qm::Engine& engine = app.engine();
  if (!mgr_game::instance().findDungeon(1))
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  auto& game = mgr_game::instance();
  game.levelUpView = [](std::function<void(const std::string&)> choose) { choose("hp"); };
  for (int t : {2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 19}) game.finishTour(t);
  auto& s = mgr_settings::instance();
  s.set("role.level", 40);
  // Strong enough that the run lasts its 300 taps rather than ending on a board without groups.
  s.set("role.atk", 200);
  s.set("role.hp", 2000);
  engine.scenes().gotoScene("scn_game", {.params = {{"survivalmode", true}}});
  engine.step(3);
  ASSERT_TRUE(scn_game::current() && scn_game::current()->built);

  BattleBot bot(engine);
  for (int i = 0; i < 5 * 60; ++i) bot.beforeFrame(), engine.step(1);
  const auto opens = qm::files::contentOpenCount();
  const int level0 = scn_game::current()->level;
  for (int frame = 0; bot.taps + bot.casts < 300 && frame < 60 * 900; ++frame) {
    scn_game* battle = scn_game::current();
    ASSERT_TRUE(battle) << "the battle was left after " << bot.taps << " taps";
    if (battle->isDefeated) break;
    bot.beforeFrame();
    engine.step(1);
  }
  EXPECT_GE(bot.taps + bot.casts, 300);
  EXPECT_GT(scn_game::current()->level, level0) << "new monsters came in the measured part";
  EXPECT_EQ(qm::files::contentOpenCount(), opens)
      << "opened after the first seconds:" << recentOpens();
}

}  // namespace
