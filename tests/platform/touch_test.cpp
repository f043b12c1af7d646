#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/container.h"
#include "platform/display/shape.h"
#include "platform/input/touch_dispatcher.h"

namespace qm {
namespace {

// A stage with two overlapping 100 x 100 squares centred at (100, 100) and (150, 100); `log`
// records "<name>:<phase>" for every touch and "<name>:tap" for every tap.
struct Stage {
  GroupPtr root = Group::create();
  ShapePtr back = Shape::rect(100, 100);
  ShapePtr front = Shape::rect(100, 100);
  std::vector<std::string> log;
  TouchDispatcher touches{*root};
  Stage() {
    back->x = 100;
    back->y = 100;
    front->x = 150;
    front->y = 100;
    root->insert(back);
    root->insert(front);
  }
  void listen(const ShapePtr& s, const std::string& name, bool take) {
    s->addTouchListener([this, name, take](const TouchEvent& e) {
      log.push_back(name + ":" + e.phaseName());
      return take;
    });
    s->addTapListener([this, name, take](const TapEvent&) {
      log.push_back(name + ":tap");
      return take;
    });
  }
  void tap(double x, double y) {
    touches.touch(TouchPhase::Began, x, y, 0, 0);
    touches.touch(TouchPhase::Ended, x, y, 0, 50);
  }
};

using Log = std::vector<std::string>;

TEST(Touch, FrontMostFirstAndTrueStopsPropagation) {
  Stage s;
  s.listen(s.back, "back", false);
  s.listen(s.front, "front", true);
  s.tap(120, 100);  // on both
  EXPECT_EQ(s.log, (Log{"front:began", "front:ended", "front:tap"}));

  Stage passes;
  passes.listen(passes.back, "back", false);
  passes.listen(passes.front, "front", false);
  passes.touches.touch(TouchPhase::Began, 120, 100, 0, 0);
  EXPECT_EQ(passes.log, (Log{"front:began", "back:began"}));
}

TEST(Touch, VisibilityAndAlphaDecideHits) {
  struct Case {
    const char* name;
    double alpha;
    bool visible, hitTestable, hit;
  } cases[] = {
      {"faint but there", 0.01, true, false, true},
      {"alpha 0", 0, true, false, false},
      {"invisible", 1, false, false, false},
      {"invisible but hit-testable", 1, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Stage s;
    s.listen(s.front, "front", true);
    s.front->alpha = c.alpha;
    s.front->isVisible = c.visible;
    s.front->isHitTestable = c.hitTestable;
    s.touches.touch(TouchPhase::Began, 180, 100, 0, 0);
    EXPECT_EQ(!s.log.empty(), c.hit);
  }
}

TEST(Touch, RotatedAndClippedObjectsHitByTheirShape) {
  Stage s;
  s.listen(s.front, "front", true);
  s.front->setSize(200, 20);
  s.front->rotation = 90;  // now 20 wide, 200 tall around (150, 100)
  s.touches.touch(TouchPhase::Began, 150, 190, 0, 0);
  s.touches.touch(TouchPhase::Cancelled, 150, 190, 0, 0);
  s.touches.touch(TouchPhase::Began, 190, 100, 0, 0);
  EXPECT_EQ(s.log, (Log{"front:began", "front:cancelled"}));

  // A container cuts its children's hit area to its box.
  GroupPtr root = Group::create();
  auto clip = Container::create(50, 50);
  clip->x = 100;
  clip->y = 100;
  root->insert(clip);
  auto wide = Shape::rect(300, 300);
  clip->insert(wide);
  int hits = 0;
  wide->addTouchListener([&](const TouchEvent&) { return ++hits, true; });
  TouchDispatcher t(*root);
  t.touch(TouchPhase::Began, 110, 110, 0, 0);
  t.touch(TouchPhase::Ended, 110, 110, 0, 0);
  t.touch(TouchPhase::Began, 200, 200, 0, 0);  // on the child, outside the clip
  EXPECT_EQ(hits, 2);
}

TEST(Touch, FocusKeepsTheTouchAndStaleFocusIsReleased) {
  Stage s;
  s.listen(s.back, "back", true);
  s.front->addTouchListener([&](const TouchEvent& e) {
    s.log.push_back(std::string("front:") + e.phaseName());
    if (e.phase == TouchPhase::Began) s.touches.setFocus(s.front, e.id);
    EXPECT_EQ(e.xStart, 180);
    return true;
  });
  s.touches.touch(TouchPhase::Began, 180, 100, 0, 0);
  s.touches.touch(TouchPhase::Moved, 60, 100, 0, 10);  // over back, focus wins
  s.touches.touch(TouchPhase::Ended, 60, 100, 0, 20);
  EXPECT_EQ(s.log, (Log{"front:began", "front:moved", "front:ended"}));
  EXPECT_EQ(s.touches.focus(0), nullptr);  // released at the end

  s.log.clear();
  s.touches.touch(TouchPhase::Began, 180, 100, 0, 30);
  s.front->removeSelf();  // focus now refers to an object off the stage
  EXPECT_EQ(s.touches.focus(0), nullptr);
  s.touches.touch(TouchPhase::Ended, 60, 100, 0, 40);
  EXPECT_EQ(s.log, (Log{"front:began", "back:ended"}));
}

TEST(Touch, TapsOnlyForShortStillTouches) {
  Stage s;
  s.listen(s.front, "front", true);
  s.touches.touch(TouchPhase::Began, 180, 100, 0, 0);
  s.touches.touch(TouchPhase::Moved, 180, 140, 0, 10);  // beyond the slop: a drag
  s.touches.touch(TouchPhase::Moved, 180, 100, 0, 20);
  s.touches.touch(TouchPhase::Ended, 180, 100, 0, 30);
  EXPECT_EQ(s.log, (Log{"front:began", "front:moved", "front:moved", "front:ended"}));

  s.log.clear();
  s.touches.touch(TouchPhase::Began, 180, 100, 0, 0);
  s.touches.touch(TouchPhase::Ended, 182, 101, 0, 5000);  // held too long
  EXPECT_EQ(s.log, (Log{"front:began", "front:ended"}));
}

TEST(Touch, StrangeInputIsIgnoredOrCancelled) {
  Stage s;
  s.listen(s.front, "front", false);
  s.touches.touch(TouchPhase::Moved, 180, 100, 3, 0);  // never began
  s.touches.touch(TouchPhase::Ended, 180, 100, 3, 0);
  s.touches.touch(TouchPhase::Began, std::nan(""), 100, 0, 0);
  EXPECT_TRUE(s.log.empty());

  s.touches.touch(TouchPhase::Began, 180, 100, 0, 0);
  s.touches.touch(TouchPhase::Began, 190, 100, 0, 0);  // same finger again: old one cancelled
  EXPECT_EQ(s.log, (Log{"front:began", "front:cancelled", "front:began"}));

  s.log.clear();
  s.touches.setBlocked(true, 0);  // a scene change: the touch that is down is cancelled
  s.touches.touch(TouchPhase::Began, 180, 100, 1, 0);
  EXPECT_EQ(s.log, (Log{"front:cancelled"}));
}

TEST(Touch, ListenerRemovingItselfOrOthersDuringDispatch) {
  Stage s;
  s.front->addTouchListener([&](const TouchEvent&) {
    s.back->removeSelf();
    s.front->removeSelf();
    return false;
  });
  int backCalls = 0;
  s.back->addTouchListener([&](const TouchEvent&) { return ++backCalls, true; });
  s.touches.touch(TouchPhase::Began, 120, 100, 0, 0);
  EXPECT_EQ(backCalls, 0);  // removed from the stage before its turn
}

}  // namespace
}  // namespace qm
