/*
 * Opens the achievement screen on stored progress values and reads back the rows it builds:
 * percent text, locked background, fill and drawing order. Progress goes into the settings before
 * the scene opens, because the rows are built from it at that point. A second test leaves the
 * screen by its back button.
 */
#include <gtest/gtest.h>

#include "toolkit/obj_progressbar.h"
#include "hub_fixture.h"
#include "screens/scn_achievement.h"

namespace {

using AchievementScreen = HubTest;

// Row 1 stores 7 of 1 and is capped at 100%; row 3 has 1 of 3, cut to 33%. Rows 2 and 5 have
// nothing stored and show 0%.
TEST_F(AchievementScreen, RowsShowProgressCappedAtTheTarget) {
  // Fixture targets: 12 -> 1, 13 -> 1, 19 -> 3, 27 -> 3, 50 -> 9.
  settings.set("achi.12", 7);
  settings.set("achi.19", 1);
  settings.set("achi.27", 3);
  auto* scene = open<scn_achievement>("scn_achievement");
  ASSERT_TRUE(scene && scene->list);
  struct Case {
    int row;
    std::string percent;
    double fill;
    bool achieved;
  };
  const Case cases[] = {{1, "100%", 1.0, true},   {2, "0%", 0.0, false}, {3, "33%", 1.0 / 3, false},
                        {4, "100%", 1.0, true},   {5, "0%", 0.0, false}};
  ASSERT_EQ(scene->list->count(), 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    auto t = scene->list->layerItems[c.row - 1]->tui;
    EXPECT_EQ(t->label("lblPercent")->getText(), c.percent);
    EXPECT_EQ(t->node("pnlBG_Unlocked")->isVisible, !c.achieved);
    // Wraps the row's existing bar nodes just to read the fill; no progress is set here.
    ProgressBar bar(t->node("ccbProgress"));
    if (c.fill > 0) {
      EXPECT_NEAR(bar.bar->xScale, c.fill, 1e-6);
    } else {
      // An empty bar may be either hidden or shrunk to nothing.
      EXPECT_TRUE(!bar.bar->isVisible || bar.bar->xScale < 1e-6);
    }
  }
  // Earlier rows draw over later ones.
  auto& group = *scene->list->layerItems[0]->parent();
  EXPECT_GT(group.indexOf(*scene->list->layerItems[0]), group.indexOf(*scene->list->layerItems[1]));
  // Showing changes nothing.
  EXPECT_EQ(settings.getInt("achi.12"), 7);
}

TEST_F(AchievementScreen, BackGoesToTheHubWithAClick) {
  // A bare scene under this name gives the back button a target without building the real hub.
  engine.scenes().registerScene("scn_dungeon", [] { return std::make_unique<qm::Scene>(); });
  auto* scene = open<scn_achievement>("scn_achievement");
  ASSERT_TRUE(scene);
  tapButton(scene->tui, "btnBack");
  ms(500);
  EXPECT_EQ(engine.scenes().currentSceneName(), "scn_dungeon");
  EXPECT_EQ(count("click"), 1);
}

}  // namespace
