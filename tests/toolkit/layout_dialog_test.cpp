/*
 * Opens dialogs built from a layout through the popup manager and checks how presses, parameters
 * and closing pass between layout, dialog and manager. The layouts come from the fixture's memory,
 * so leaving one out is enough to play the missing case.
 */
#include "toolkit/layout_dialog.h"

#include <gtest/gtest.h>

#include "toolkit/tui_button.h"
#include "support/tui_fixture.h"

using nlohmann::json;

namespace {

class LayoutDialogTest : public qm::test::TuiFixture {
 protected:
  LayoutDialogTest() {
    mgr_popup::bind(&popup);
    makeImage("btn.bmp", 100, 50);
    // The root fills the screen, so the button's centre lies at (320, 480), the point tapped
    // below.
    layouts["pop_t.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [100, 100, 1],
      "children": [{"type": "button", "id": "btnOk", "imagedefault": ["", "btn.bmp"], "pos": [320, 480, 1]},
                   {"type": "label", "id": "lblTitle", "text": "t"}]})");
  }
  mgr_popup popup;
};

TEST_F(LayoutDialogTest, ButtonsReachTheDialogUntilItCloses) {
  std::vector<std::string> pressed;
  // The factory runs on show; its second function hears the buttons and its third receives the
  // show parameters.
  registerDialog("pop_t", [&] {
    return newLayoutDialog(
        "pop_t.tui",
        [&](LayoutDialog& d, const std::string& id, const TuiEvent&) {
          pressed.push_back(id);
          d.close({{"done", 1}});
        },
        [](LayoutDialog& d, const json& p) { d.tui->label("lblTitle")->setText(p.dump()); });
  });
  popup.show("pop_t", dialogOptions("fade", {{"n", 2}}));
  auto d = std::dynamic_pointer_cast<LayoutDialog>(popup.dialog("pop_t"));
  ASSERT_TRUE(d && d->tui);
  EXPECT_EQ(d->tui->label("lblTitle")->getText(), "{\"n\":2}");
  EXPECT_EQ(d->tui->parent(), d->view.get());
  // Twenty frames, about 333 ms, let the entry fade finish before the tap.
  engine.step(20);
  engine.tap(320, 480);
  engine.step(3);
  engine.tap(320, 480);  // the dialog is fading out: dead
  engine.step(3);
  EXPECT_EQ(pressed, std::vector<std::string>{"btnOk"});
  engine.step(20);
  EXPECT_TRUE(d->destroyed());
  // Destruction drops the layout even though the test still holds the dialog.
  EXPECT_EQ(d->tui, nullptr);
  EXPECT_TRUE(popup.openDialogs().empty());
}

TEST_F(LayoutDialogTest, AMissingLayoutStillOpensAndClosesTheDialog) {
  bool laidOut = false;
  registerDialog("pop_gone", [&] {
    return newLayoutDialog("pop_gone.tui", nullptr, [&](LayoutDialog& d, const json&) {
      // The set-up function runs even without a layout, so it has to expect a null tui.
      laidOut = d.tui == nullptr;
    });
  });
  popup.show("pop_gone");
  EXPECT_TRUE(laidOut);
  auto d = popup.dialog("pop_gone");
  popup.hide(*d);
  engine.step(5);
  EXPECT_TRUE(d->destroyed());
}

}  // namespace
