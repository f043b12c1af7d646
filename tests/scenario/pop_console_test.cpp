// The console dialog played with its keys over the real game.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "toolkit/mgr_popup.h"
#include "platform/core/engine.h"
#include "screens/pop_console.h"
#include "scenario/console_rows.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

class ConsoleDialog : public ::testing::Test {
 protected:
  ConsoleDialog() : app({.layers = registerLayers}) {
    // The typed rows are kept in ConsoleSession, outside the dialog and the app, so they are
    // cleared before and after each test; otherwise one test's lines would show up in the next.
    ConsoleSession::resetRun();
    app.engine().step(10);
  }
  ~ConsoleDialog() override { ConsoleSession::resetRun(); }

  // Returns null when the dialog did not open or has another type, so callers assert the result
  // before using it. The 30 frames give it time to arrive from the top.
  std::shared_ptr<pop_console> open() {
    mgr_popup::instance().show("pop_console", dialogOptions("fromTop"));
    app.engine().step(30);
    return std::dynamic_pointer_cast<pop_console>(mgr_popup::instance().dialog("pop_console"));
  }
  // Keys act as soon as the finger lands.
  void press(const std::shared_ptr<pop_console>& d, const std::string& id) {
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    auto b = d->tui->button(id);
    ASSERT_TRUE(b) << id;
    ASSERT_TRUE(b->isVisible) << id;
    auto c = b->contentBounds().centre();
    app.engine().tap(c.x, c.y);
    app.engine().step(3);
  }
  TestApp app;
};

TEST_F(ConsoleDialog, TypedKeysRunACommandAndTheOutputSurvivesReopening) {
  auto d = open();
  ASSERT_TRUE(d && d->tui && d->list);
  // The first shift brings up the capital keys and the second puts the small ones back. press()
  // checks that each key is visible, so a missed switch fails at the next letter.
  for (const char* k : {"btn_shift", "btn_u_h", "btn_shift", "btn_e", "btn_l", "btn_l", "btn_o"})
    press(d, k);
  EXPECT_EQ(lastRows(*d, 1), ">Hello_|");
  press(d, "btn_enter");
  EXPECT_EQ(lastRows(*d, 3), ">Hello|Hello friend.|>_|");

  press(d, "btnClose");
  app.engine().step(40);
  d = open();
  ASSERT_TRUE(d && d->list);
  EXPECT_EQ(lastRows(*d, 3), ">Hello|Hello friend.|>_|");
}

TEST_F(ConsoleDialog, TheFirstLinesSitWhollyInsideTheOutputArea) {
  auto d = open();
  ASSERT_TRUE(d && d->list && d->list->count() >= 3);
  const double h = d->list->options.rect[3];
  // The list's origin is the centre of its view.
  const double viewTop = d->list->localToContent({0, -h / 2}).y;
  double above = viewTop;
  // Each row must start at or below the bottom of the one before, within half a unit; the first is
  // measured against the top of the view.
  for (int i = 0; i < 3; ++i) {
    const auto& row = d->list->layerItems[i];
    ASSERT_FALSE(row->children().empty()) << i;
    const auto b = row->children()[0]->contentBounds();
    EXPECT_GE(b.yMin, above - 0.5) << "row " << i << " starts above the one before or the view";
    above = b.yMax;
  }
}

}  // namespace
