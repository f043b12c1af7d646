/*
 * Puts item views on the stage and checks what the player sees and can do: the count label, the
 * frame's tint, taps, the fade on removal and the sparkles of loot. put() creates a view at a
 * fixed place, and a test then changes it through its own methods. The callback given at creation
 * must fire only while the view is enabled, known and not disappearing.
 */
#include "game/obj_item.h"

#include <gtest/gtest.h>

#include "view_fixture.h"

namespace {

class ItemViews : public ViewTest {
 protected:
  ItemViewPtr put(const std::string& id, long long count, ItemView::OnTap onTap = {}) {
    auto v = obj_item::create(id, count, std::move(onTap));
    v->x = 320;
    v->y = 500;
    engine.stage().insert(v);
    return v;
  }
  static std::shared_ptr<TuiLabelBase> countLabel(ItemView& v) { return v.tui->label("lblCount"); }
  // The tint of the frame's image.
  static qm::Color frameTint(ItemView& v) {
    // The background may be a group or a single object; in a group with children, the first child
    // carries the tint.
    auto bg = std::dynamic_pointer_cast<qm::Group>(v.tui->tui_all("sprBG"));
    return bg && bg->numChildren() ? bg->childAt(0)->fillColor() : v.tui->tui_all("sprBG")->fillColor();
  }
};

TEST_F(ItemViews, Counts) {
  struct Case {
    // Counts below 1 are raised to 1, and the label appears only from 2 upwards.
    long long given;
    long long count;
    bool labelShown;
  } cases[] = {{0, 1, false}, {1, 1, false}, {-3, 1, false}, {2, 2, true}, {1234, 1234, true}};
  for (const auto& c : cases) {
    auto v = put("item1", c.given);
    EXPECT_EQ(v->count, c.count) << c.given;
    EXPECT_EQ(countLabel(*v)->isVisible, c.labelShown) << c.given;
    v->removeSelf();
  }
  auto v = put("item1", 1234);
  EXPECT_EQ(countLabel(*v)->getText(), "1,234");
  v->setCount(3);
  // Unlike setCount, this changes the text without deciding again whether the label is shown, so a
  // visible "1" is possible.
  v->updateCount(1);
  EXPECT_EQ(countLabel(*v)->getText(), "1");
  EXPECT_TRUE(countLabel(*v)->isVisible) << "updateCount keeps the label as it was";
  v->setCount(1);
  EXPECT_FALSE(countLabel(*v)->isVisible);
}

TEST_F(ItemViews, FrameTintByQualityThenLock) {
  struct Case {
    std::string id;
    int level;
    qm::Color tint;
  } cases[] = {
      {"weapon2", 1, {245 / 255.f, 86 / 255.f, 28 / 255.f, 180 / 255.f}},   // quality 5, locked
      {"weapon2", 5, {245 / 255.f, 111 / 255.f, 20 / 255.f, 180 / 255.f}},  // quality 5
      {"shield1", 1, {107 / 255.f, 203 / 255.f, 85 / 255.f, 180 / 255.f}},  // quality 2
      {"weapon1", 1, {1, 1, 1, 0.3f}},                                      // quality 1
  };
  for (const auto& c : cases) {
    // The level is stored before the view is made. weapon2 unlocks at 5, so the same item appears
    // locked at level 1 and in its quality colour at 5.
    settings.set("role.level", c.level);
    auto v = put(c.id, 1);
    auto t = frameTint(*v);
    EXPECT_NEAR(t.r, c.tint.r, 1e-3) << c.id << " at " << c.level;
    EXPECT_NEAR(t.g, c.tint.g, 1e-3) << c.id << " at " << c.level;
    EXPECT_NEAR(t.a, c.tint.a, 1e-3) << c.id << " at " << c.level;
    v->removeSelf();
  }
}

TEST_F(ItemViews, TapsReachTheCallerUntilItDisappears) {
  int taps = 0;
  auto v = put("item1", 2, [&](ItemView&) { ++taps; });
  engine.step(1);
  tapOn(*v);
  EXPECT_EQ(taps, 1);
  bool gone = false;
  // The callback and the removal from the stage come at the end of the fade, but taps are dead
  // from this call on.
  v->disappear([&] { gone = true; });
  tapOn(*v);
  EXPECT_EQ(taps, 1) << "a tap after disappear began does nothing";
  ms(700);
  EXPECT_TRUE(gone);
  EXPECT_EQ(v->parent(), nullptr);
}

TEST_F(ItemViews, WithoutCallbackOrDisabledNothingReacts) {
  auto plain = put("item1", 1);
  // Without a callback the button itself is hidden.
  EXPECT_FALSE(plain->tui->tui_all("btnItem")->isVisible);
  int taps = 0;
  auto v = put("item3", 1, [&](ItemView&) { ++taps; });
  v->setEnabled(false);
  EXPECT_DOUBLE_EQ(v->alpha, 0.3);
  tapOn(*v);
  EXPECT_EQ(taps, 0);
  v->setEnabled(true);
  tapOn(*v);
  EXPECT_EQ(taps, 1);
  // An unknown item stops reacting too, although it was enabled just before.
  v->setUnknow();
  tapOn(*v);
  EXPECT_EQ(taps, 1);
}

TEST_F(ItemViews, SparklesOnlyForLootAndStopWhenRemoved) {
  EXPECT_TRUE(put("item1", 1)->sparkles().empty());
  // The last argument, false, is what asks for the sparkles; put() leaves it at its default and
  // gets none.
  auto loot = obj_item::create("item1", 1, {}, false);
  engine.stage().insert(loot);
  ASSERT_EQ(loot->sparkles().size(), 3u);
  ms(1000);
  for (const auto& s : loot->sparkles()) EXPECT_TRUE(s->isPlaying());
  // `loot` still holds the view after it leaves the stage, so its sparkles can be inspected once
  // they have had time to stop.
  loot->removeSelf();
  ms(1000);
  for (const auto& s : loot->sparkles()) EXPECT_FALSE(s->isPlaying());
}

}  // namespace
