/*
 * Tests alerts, scroll views and buttons through the touches a user would make, in a headless 640
 * x 960 engine. A test puts a widget on a layer or shows an alert, injects touches and steps the
 * engine to have them delivered. Callbacks append what they are told to vectors, and the tests
 * compare those together with the widget's state. Frame counts after a tap, drag or animation
 * leave room for it to finish, except where a test looks at the middle.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_view.h"
#include "support/base_dirs.h"

namespace qm {
namespace {

class WidgetTest : public ::testing::Test {
 protected:
  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 960}};

  // A solid PNG of w x h in the test folder.
  std::string png(const char* name, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    std::string path = (folder.path() / name).string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
  }

  // Touch steps, one per frame.
  void touch(TouchPhase phase, double x, double y) {
    engine.injectTouch(phase, x, y);
    engine.step(1);
  }

  test::TempFolder folder;
};

// ---- alerts

class AlertTest : public WidgetTest {
 protected:
  // The tests reach these alerts through native<Alerts>() rather than through this member.
  ScopedNative<Alerts> alerts{Alerts::makeDesktop()};
  std::vector<AlertResult> results;
  std::function<void(const AlertResult&)> record() {
    return [this](const AlertResult& r) { results.push_back(r); };
  }
  Point centreOf(const std::string& id) {
    auto found = engine.overlayLayer().findById(id);
    // ASSERT_NE cannot be used in a function that returns a value, so a missing id fails the test
    // here and the caller goes on with a default Point.
    EXPECT_NE(found, nullptr) << id;
    return found ? found->contentBounds().centre() : Point{};
  }
};

TEST_F(AlertTest, TappingAButtonReportsItsIndexAndCloses) {
  AlertId id = native<Alerts>().show("Update", "A new version is out.", {"Update", "Next time"},
                                     record());
  engine.step(1);
  // Button ids and result indexes count from 1, so alertButton2 is "Next time" and reports 2.
  Point next = centreOf("alertButton2");
  engine.tap(next.x, next.y);
  engine.step(3);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].id, id);
  EXPECT_EQ(results[0].index, 2);
  EXPECT_FALSE(results[0].cancelled);
  EXPECT_EQ(native<Alerts>().openCount(), 0);
  EXPECT_EQ(engine.overlayLayer().findById("nativeAlert"), nullptr);
}

TEST_F(AlertTest, TouchesBeneathAreSwallowedAndADragAcrossButtonsChoosesNothing) {
  int beneath = 0;
  auto floor = qm::Shape::rect(640, 960);
  // Shapes are centred on their position by default; anchor 0 puts the top left corner at (0, 0),
  // so the floor fills the window.
  floor->anchorX = floor->anchorY = 0;
  floor->addTouchListener([&](const TouchEvent&) { return ++beneath, true; });
  engine.sceneLayer().insert(floor);
  native<Alerts>().show("GameCenter", "Not available", {"A", "B", "C", "D", "E"}, record());
  engine.step(1);
  EXPECT_EQ(engine.overlayLayer().findById("alertButton5"), nullptr);  // four at most
  engine.tap(5, 5);
  engine.step(3);
  Point a = centreOf("alertButton1"), d = centreOf("alertButton4");
  // Pressed on the first button and released on the fourth: neither counts as tapped, and the
  // alert stays open.
  engine.drag(a.x, a.y, d.x, d.y, 4);
  engine.step(7);
  EXPECT_EQ(beneath, 0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(native<Alerts>().openCount(), 1);
}

TEST_F(AlertTest, CancelAndNoButtons) {
  AlertId id = native<Alerts>().show("", "Saved.", {}, record());
  engine.step(1);
  EXPECT_NE(engine.overlayLayer().findById("alertButton1"), nullptr);  // a plain "OK"
  native<Alerts>().cancel(id);
  // The second cancel finds the alert already closed and must not report again; the single result
  // also shows that cancel reports at once, without a frame.
  native<Alerts>().cancel(id);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].cancelled);
  EXPECT_EQ(results[0].index, 0);
}

// ---- scroll view

class ScrollViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    // The view covers x 100 to 400 and y 100 to 500. Its content is 1000 tall in a view 400 tall,
    // so the lowest content position is 400 - 1000 = -600 and the highest is 0.
    view = ScrollView::create({.left = 100, .top = 100, .width = 300, .height = 400,
                               .scrollHeight = 1000, .hideBackground = true, .id = "list",
                               .listener = [this](const ScrollEvent& e) {
                                 // Reaching a limit is logged with its direction instead of its
                                 // phase, as in "limit up".
                                 events.push_back(e.limitReached ? "limit " + e.direction
                                                                 : e.phase);
                                 return true;
                               }});
    engine.sceneLayer().insert(view);
  }
  std::shared_ptr<ScrollView> view;
  std::vector<std::string> events;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithinItsLimits) {
  touch(TouchPhase::Began, 250, 450);  // an empty spot: the hidden background still takes it
  touch(TouchPhase::Moved, 250, 250);
  EXPECT_EQ(view->contentPosition().y, -200);
  EXPECT_EQ(view->contentPosition().x, 0);
  // The finger is now 1050 above its start, while the content may only travel 600.
  touch(TouchPhase::Moved, 250, -600);  // far past the end: resisted while held
  EXPECT_LT(view->contentPosition().y, view->minY());
  touch(TouchPhase::Ended, 250, -600);
  engine.step(40);
  EXPECT_EQ(view->contentPosition().y, -600);  // sprang back to the end
  EXPECT_EQ(events, (std::vector<std::string>{"began", "moved", "moved", "limit up", "ended"}));
}

TEST_F(ScrollViewTest, AxisLocksAndNoBounceHoldTheContent) {
  view->setVerticalScrollDisabled(true);
  touch(TouchPhase::Began, 250, 450);
  // 100 left and 200 up in one move, so both axes are tried at once.
  touch(TouchPhase::Moved, 150, 250);
  EXPECT_EQ(view->contentPosition().y, 0);
  EXPECT_EQ(view->contentPosition().x, 0);  // scroll width = view width: nothing to move to
  touch(TouchPhase::Ended, 150, 250);

  view->setVerticalScrollDisabled(false);
  view->setBounce(false);
  touch(TouchPhase::Began, 250, 200);
  touch(TouchPhase::Moved, 250, 400);  // down at the start: held at 0
  EXPECT_EQ(view->contentPosition().y, 0);
  touch(TouchPhase::Ended, 250, 400);
}

TEST_F(ScrollViewTest, ScrollToPositionAndSizesChangedLater) {
  bool done = false;
  // childAt counts from 0; a child added ahead of the bar would shift this index.
  auto bar = [&] { return view->childAt(2)->y; };  // background, content, then the bar
  view->scrollToPosition(0, -300, 200, [&] { done = true; });
  engine.step(6);
  EXPECT_FALSE(done);
  EXPECT_LT(view->contentPosition().y, 0);
  EXPECT_GT(bar(), 0);  // the bar moves during the glide, not only at its end
  engine.step(8);
  EXPECT_TRUE(done);
  EXPECT_EQ(view->contentPosition().y, -300);

  // 400 - 600 = -200, so the content at -300 is pulled back at once, without a frame.
  view->setScrollSize(300, 600);  // the end is now at -200
  EXPECT_EQ(view->contentPosition().y, -200);
  // 600 - 600 = 0 leaves one allowed position, which setContentPosition keeps to as well.
  view->setViewSize(300, 600);  // everything fits
  EXPECT_EQ(view->contentPosition().y, 0);
  view->setContentPosition(0, -50);
  EXPECT_EQ(view->contentPosition().y, 0);
}

// ---- button

class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    // The button is not put on a layer here, since the tests choose different parents for it.
    button = Button::create({.id = "btnPlay", .defaultFile = png("play.png", 100, 60),
                             .overFile = png("play_over.png", 100, 60),
                             .onEvent = [this](const TouchEvent& e) {
                               phases.push_back(e.phaseName());
                               EXPECT_EQ(e.target, button.get());
                               return true;
                             }});
    button->x = 200;
    button->y = 300;
  }
  std::shared_ptr<Button> button;
  std::vector<std::string> phases;
};

TEST_F(ButtonTest, PressedWhileHeldAndEndedOnlyWhenLetGoOverIt) {
  engine.sceneLayer().insert(button);
  touch(TouchPhase::Began, 200, 300);
  EXPECT_TRUE(button->isPressed());
  touch(TouchPhase::Moved, 400, 300);  // slid off: shows the normal image, still tracking
  EXPECT_FALSE(button->isPressed());
  touch(TouchPhase::Moved, 210, 300);
  EXPECT_TRUE(button->isPressed());
  touch(TouchPhase::Ended, 210, 300);
  EXPECT_FALSE(button->isPressed());
  touch(TouchPhase::Began, 200, 300);
  // No move comes first: the release point alone turns "ended" into "cancelled".
  touch(TouchPhase::Ended, 400, 500);  // let go elsewhere
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved", "ended", "began",
                                              "cancelled"}));
}

TEST_F(ButtonTest, DisabledButtonsReportNothingAndLetTouchesThrough) {
  int beneath = 0;
  auto floor = qm::Shape::rect(640, 960);
  floor->anchorX = floor->anchorY = 0;
  floor->addTouchListener([&](const TouchEvent&) { return ++beneath, true; });
  engine.sceneLayer().insert(floor);
  engine.sceneLayer().insert(button);
  button->setEnabled(false);
  engine.tap(200, 300);
  engine.step(3);
  EXPECT_TRUE(phases.empty());
  // One tap gives the floor a began and an ended, hence 2.
  EXPECT_EQ(beneath, 2);
  button->setEnabled(true);
  engine.tap(200, 300);
  engine.step(3);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ButtonTest, ADragInsideAScrollViewHandsTheTouchToTheView) {
  std::vector<std::string> viewEvents;
  auto view = ScrollView::create({.width = 640, .height = 600, .scrollHeight = 2000,
                                  .listener = [&](const ScrollEvent& e) {
                                    viewEvents.push_back(e.phase);
                                    return true;
                                  }});
  engine.sceneLayer().insert(view);
  view->content().insert(button);
  touch(TouchPhase::Began, 200, 300);
  touch(TouchPhase::Moved, 200, 305);  // a little: still the button's
  // 20 from the press: the button is cancelled and the view begins its own drag, so the button
  // hears nothing of the last two steps.
  touch(TouchPhase::Moved, 200, 280);  // past the hand-over distance
  touch(TouchPhase::Moved, 200, 180);
  touch(TouchPhase::Ended, 200, 180);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "cancelled"}));
  // ASSERT stops the test here, as front() and back() on an empty vector are undefined.
  ASSERT_GE(viewEvents.size(), 3u);
  EXPECT_EQ(viewEvents.front(), "began");
  EXPECT_EQ(viewEvents.back(), "ended");
  // The move from 280 to 180 alone gives 100; whether the distance before the hand-over counts too
  // is left open.
  EXPECT_LE(view->contentPosition().y, -100);
}

}  // namespace
}  // namespace qm
