/*
 * Shows message boxes from the real layout and follows their state from Open through Closing to
 * Gone, using taps or elapsed time. The callbacks given to show decide which buttons appear, and
 * the result of onOk decides whether the box closes. Each test keeps the box it got, so its state
 * can still be read after the manager has dropped it.
 */
#include "toolkit/mgr_msgbox.h"

#include <gtest/gtest.h>

#include "toolkit/tui_button.h"
#include "platform/display/shape.h"
#include "support/tui_fixture.h"

namespace {

class MgrMsgbox : public qm::test::RealResFixture {
 protected:
  MgrMsgbox() { mgr_msgbox::bind(&box); }
  // The node is only the holder; the tap must land on the button object inside it. tapOn also runs
  // three frames, about 50 ms.
  void tapOk(const MsgBox& b) { tapOn(*std::dynamic_pointer_cast<TuiButton>(b.okNode)->button); }
  void tapCancel(const MsgBox& b) {
    tapOn(*std::dynamic_pointer_cast<TuiButton>(b.cancelNode)->button);
  }
  mgr_msgbox box;
};

TEST_F(MgrMsgbox, OnlyOkShowsOneCentredButtonThatFiresOnce) {
  int oks = 0;
  // Counts the call and yields false, which lets the box close.
  auto b = box.show("pop_msgbox.tui", {.msg = "Hello", .onOk = [&] { return ++oks < 0; }});
  ASSERT_TRUE(b);
  EXPECT_EQ(b->tui->label("lblMsg")->getText(), "Hello");
  EXPECT_TRUE(b->okNode->isVisible);
  EXPECT_FALSE(b->cancelNode->isVisible);
  EXPECT_EQ(b->okNode->x, 0);
  EXPECT_EQ(b->okNode->label("lblCaption")->getText(), "OK");
  // Taps while it fades in do nothing.
  tapOk(*b);
  EXPECT_EQ(oks, 0);
  ms(300);
  tapOk(*b);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(b->state(), MsgBox::State::Closing);
  tapOk(*b);  // dead while fading out
  // Outlasts the fade-out, after which the box leaves both the manager's list and the overlay
  // layer.
  ms(350);
  EXPECT_EQ(oks, 1);
  EXPECT_EQ(b->state(), MsgBox::State::Gone);
  EXPECT_TRUE(box.boxes().empty());
  EXPECT_EQ(engine.overlayLayer().numChildren(), 0);
}

TEST_F(MgrMsgbox, OkReturningTrueKeepsTheBoxOpen) {
  int oks = 0;
  // True on the first tap keeps the box open, false on the second closes it. The empty onCancel
  // still counts as given, so there are two buttons and OK moves off the centre.
  auto b = box.show("pop_msgbox.tui", {.ok = "Sell", .onOk = [&] { return ++oks == 1; },
                                      .onCancel = [] {}});
  ms(300);
  EXPECT_EQ(b->okNode->label("lblCaption")->getText(), "Sell");
  EXPECT_NE(b->okNode->x, 0);
  tapOk(*b);
  EXPECT_EQ(b->state(), MsgBox::State::Open);
  tapOk(*b);
  EXPECT_EQ(oks, 2);
  EXPECT_EQ(b->state(), MsgBox::State::Closing);
}

TEST_F(MgrMsgbox, CancelClosesWhateverItsCallbackSays) {
  int cancels = 0, oks = 0;
  auto b = box.show("pop_msgbox.tui", {.cancel = "No", .onOk = [&] { return ++oks > 0; },
                                      .onCancel = [&] { ++cancels; }});
  ms(300);
  tapCancel(*b);
  // This tap falls into the fade-out and must not count a second cancel.
  tapCancel(*b);
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(b->state(), MsgBox::State::Closing);
}

TEST_F(MgrMsgbox, WithoutButtonsItClosesAfterItsTime) {
  auto b = box.show("pop_msgbox.tui", {.msg = "Saved"});
  EXPECT_FALSE(b->okNode->isVisible);
  EXPECT_FALSE(b->cancelNode->isVisible);
  // Without a time given, the box is still open after about 1.9 s and gone by about 2.4 s.
  ms(1900);
  EXPECT_EQ(b->state(), MsgBox::State::Open);
  ms(450);
  EXPECT_EQ(b->state(), MsgBox::State::Gone);
  auto quick = box.show("pop_msgbox.tui", {.time = 500});
  // The 500 ms on show plus 350 ms for the fade-out.
  ms(850);
  EXPECT_EQ(quick->state(), MsgBox::State::Gone);
}

TEST_F(MgrMsgbox, TheDimmerSwallowsTapsAndTouches) {
  int below = 0;
  auto under = qm::Shape::rect(640, 960);
  under->x = 320;
  under->y = 480;
  under->addTouchListener([&](const qm::TouchEvent&) { return ++below > 0; });
  under->addTapListener([&](const qm::TapEvent&) { return ++below > 0; });
  engine.sceneLayer().insert(under);
  box.show("pop_msgbox.tui", {.msg = "x"});
  // Tapped straight after show, so the dimmer has to block from the first frame, not only once the
  // box has faded in.
  engine.tap(20, 20);
  engine.step(3);
  EXPECT_EQ(below, 0);
}

TEST_F(MgrMsgbox, AnOkThatOpensAnotherBoxStacksIt) {
  std::shared_ptr<MsgBox> second;
  auto first = box.show("pop_msgbox.tui", {.onOk = [&] {
    // Runs while the first box is still handling its tap, so show must cope with being called from
    // a callback; the higher index puts the new box in front.
    second = mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = "next"});
    return false;
  }});
  ms(300);
  tapOk(*first);
  ASSERT_TRUE(second);
  EXPECT_EQ(first->state(), MsgBox::State::Closing);
  EXPECT_GT(engine.overlayLayer().indexOf(*second->group),
            engine.overlayLayer().indexOf(*first->group));
}

TEST_F(MgrMsgbox, AMissingLayoutShowsNothing) {
  EXPECT_FALSE(box.show("", {}));
  EXPECT_FALSE(box.show("no_such.tui", {.onOk = [] { return false; }}));
  // A failed show leaves nothing behind on the overlay layer, not even a dimmer.
  EXPECT_EQ(engine.overlayLayer().numChildren(), 0);
}

}  // namespace
