#include <gtest/gtest.h>

#include <functional>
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

// A tree with the shapes hit-testing meets in the game: overlapping siblings, a turned and
// scaled group that listens beside its children, a clipping container, a hidden layer and a
// group that is hit through a transparent tap target.
//
//   bg      rect 640 x 960 over the whole stage          listens
//   panel   group at (200, 300), scale 2, turned 90°      listens
//     btn   rect 40 x 20 at (0, 0): 40 wide, 80 tall       listens
//     icon  rect 10 x 10 at (30, 0): at (200, 360)         silent
//   clip    container 100 x 100 at (500, 300)
//     wide  rect 300 x 300 inside it                      listens
//   hidden  group, not visible
//     ghost rect 100 x 100 at (100, 700)                  listens
//   pad     group                                          listens
//     hole  rect 60 x 60 at (500, 700), alpha 0           silent
//   top     rect 100 x 100 at (120, 100), over bg          listens
struct HitTree {
  GroupPtr root = Group::create();
  GroupPtr panel = Group::create();
  GroupPtr hidden = Group::create();
  GroupPtr pad = Group::create();
  std::shared_ptr<Container> clip = Container::create(100, 100);
  ShapePtr bg = Shape::rect(640, 960), btn = Shape::rect(40, 20), icon = Shape::rect(10, 10);
  ShapePtr wide = Shape::rect(300, 300), ghost = Shape::rect(100, 100);
  ShapePtr hole = Shape::rect(60, 60), top = Shape::rect(100, 100);
  TouchDispatcher touches{*root};

  static void place(const DisplayPtr& o, const char* id, double x, double y) {
    o->id = id;
    o->x = x;
    o->y = y;
  }
  static void listen(const DisplayPtr& o) {
    o->addTouchListener([](const TouchEvent&) { return false; });
  }
  HitTree() {
    place(bg, "bg", 320, 480);
    place(panel, "panel", 200, 300);
    panel->setScale(2);
    panel->rotation = 90;
    place(btn, "btn", 0, 0);
    place(icon, "icon", 30, 0);
    place(clip, "clip", 500, 300);
    place(wide, "wide", 0, 0);
    place(hidden, "hidden", 0, 0);
    hidden->isVisible = false;
    place(ghost, "ghost", 100, 700);
    place(pad, "pad", 0, 0);
    place(hole, "hole", 500, 700);
    hole->alpha = 0;
    place(top, "top", 120, 100);
    root->insert(bg);
    root->insert(panel);
    panel->insert(btn);
    panel->insert(icon);
    root->insert(clip);
    clip->insert(wide);
    root->insert(hidden);
    hidden->insert(ghost);
    root->insert(pad);
    pad->insert(hole);
    root->insert(top);
    for (const DisplayPtr& o :
         std::initializer_list<DisplayPtr>{bg, panel, btn, wide, ghost, pad, top})
      listen(o);
  }
  std::vector<std::string> hits(double x, double y, bool taps = false) const {
    std::vector<std::string> ids;
    for (auto& o : touches.hitList({x, y}, taps)) ids.push_back(o->id);
    return ids;
  }
};

// Every case asks once before its change, so a result kept from that first walk would show.
TEST(Touch, HitListFollowsTheTreeAsItIsNow) {
  struct Case {
    const char* name;
    std::function<void(HitTree&)> change;
    double x, y;
    Log want;
  } cases[] = {
      {"background alone", {}, 600, 900, {"bg"}},
      {"overlap: front-most first", {}, 150, 100, {"top", "bg"}},
      {"turned, scaled group: child before its group", {}, 215, 300, {"btn", "panel", "bg"}},
      {"a silent child still makes its group hit", {}, 200, 360, {"panel", "bg"}},
      {"where the unturned button would be", {}, 170, 300, {"bg"}},
      {"inside the clip", {}, 540, 340, {"wide", "bg"}},
      {"on the clipped child, outside the clip", {}, 600, 300, {"bg"}},
      {"a hidden layer's child", {}, 100, 700, {"bg"}},
      {"a transparent target makes its group hit", {}, 500, 700, {"pad", "bg"}},
      {"moved away", [](HitTree& t) { t.top->x = 400; }, 150, 100, {"bg"}},
      {"moved under the point",
       [](HitTree& t) { t.top->setPosition(600, 900); },
       600,
       900,
       {"top", "bg"}},
      {"group turned back",
       [](HitTree& t) { t.panel->rotation = 0; },
       170,
       300,
       {"btn", "panel", "bg"}},
      {"group flipped and stretched instead of turned",
       [](HitTree& t) {
         t.panel->rotation = 0;
         t.panel->xScale = -1;
         t.panel->yScale = 3;
       },
       170,
       312,
       {"panel", "bg"}},
      {"group scaled to nothing", [](HitTree& t) { t.panel->setScale(0); }, 215, 300, {"bg"}},
      {"child resized", [](HitTree& t) { t.btn->setSize(4, 2); }, 215, 300, {"bg"}},
      {"clip moved over the point", [](HitTree& t) { t.clip->x = 640; }, 600, 300, {"wide", "bg"}},
      {"hidden layer shown",
       [](HitTree& t) { t.hidden->isVisible = true; },
       100,
       700,
       {"ghost", "bg"}},
      {"hidden layer made hit-testable",
       [](HitTree& t) { t.hidden->isHitTestable = true; },
       100,
       700,
       {"ghost", "bg"}},
      {"parent faded to 0", [](HitTree& t) { t.panel->alpha = 0; }, 215, 300, {"bg"}},
      {"transparent target hidden",
       [](HitTree& t) { t.hole->isVisible = false; },
       500,
       700,
       {"bg"}},
      {"brought to the back", [](HitTree& t) { t.top->toBack(); }, 150, 100, {"bg", "top"}},
      {"listener taken off", [](HitTree& t) { t.top->removeAllListeners(); }, 150, 100, {"bg"}},
      {"listener added deep inside, after insertion",
       [](HitTree& t) { HitTree::listen(t.icon); },
       200,
       360,
       {"icon", "panel", "bg"}},
      {"listening child moved into a silent group",
       [](HitTree& t) {
         auto g = Group::create(*t.root);
         g->insert(t.btn);
         g->setPosition(200, 300);
         t.panel->removeAllListeners();
       },
       210,
       305,
       {"btn", "bg"}},
      {"listening subtree taken out and put back",
       [](HitTree& t) {
         t.root->removeAll();
         t.root->insert(t.panel);
       },
       215,
       300,
       {"btn", "panel"}},
      {"listening subtree taken out", [](HitTree& t) { t.panel->removeSelf(); }, 215, 300, {"bg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HitTree t;
    (void)t.hits(c.x, c.y);
    if (c.change) c.change(t);
    EXPECT_EQ(t.hits(c.x, c.y), c.want);
  }
}

TEST(Touch, HitListOfTapsSeesOnlyTapListeners) {
  HitTree t;
  EXPECT_TRUE(t.hits(215, 300, true).empty());
  auto id = t.icon->addTapListener([](const TapEvent&) { return true; });
  EXPECT_EQ(t.hits(200, 360, true), (Log{"icon"}));
  EXPECT_EQ(t.hits(200, 360), (Log{"panel", "bg"}));  // touch listeners: unchanged
  t.icon->removeListener(id);
  EXPECT_TRUE(t.hits(200, 360, true).empty());
}

// The dispatcher leaves out subtrees that hold no listener, so what each subtree holds must
// follow every change of listeners and of the tree, or the walk grows slow again.
TEST(Touch, SubtreesKnowWhetherTheyHoldListeners) {
  HitTree t;
  auto silent = [](const DisplayPtr& o) { return !o->treeHasTouchListeners(); };
  EXPECT_FALSE(silent(t.root));
  EXPECT_TRUE(silent(t.hole));
  EXPECT_FALSE(silent(t.clip));

  t.btn->removeAllListeners();
  t.panel->removeAllListeners();
  EXPECT_TRUE(silent(t.panel));
  t.pad->removeAllListeners();
  auto id = t.hole->addTouchListener([](const TouchEvent&) { return false; });
  EXPECT_FALSE(silent(t.pad));
  t.hole->removeListener(id);
  EXPECT_TRUE(silent(t.pad));

  t.clip->insert(t.top);  // from the root into a group that already listens below
  t.clip->remove(*t.wide);
  t.clip->remove(*t.top);
  EXPECT_TRUE(silent(t.clip));
  t.hidden->removeAll();
  EXPECT_TRUE(silent(t.hidden));
  t.bg->removeSelf();
  EXPECT_TRUE(silent(t.root));
  t.pad->insert(t.wide);
  EXPECT_FALSE(silent(t.root));
}

// What a listener changes while a step is being delivered: that step keeps the objects found
// when it arrived (less those taken off the stage), the next step sees the tree as it is then.
TEST(Touch, ChangesDuringDispatchCountFromTheNextStep) {
  using Listener = std::function<bool(const TouchEvent&)>;
  struct Case {
    const char* name;
    std::function<void(HitTree&, const Listener&)> onBegan;  // run by top's listener
    Log want;
  } cases[] = {
      {"nothing changes", {}, {"top:began", "bg:began", "top:moved", "bg:moved"}},
      {"a new listener under the finger",
       [](HitTree& t, const Listener& record) {
         auto extra = Shape::rect(10, 10);
         extra->id = "extra";
         extra->setPosition(150, 100);
         extra->addTouchListener(record);
         t.root->insert(extra);
       },
       {"top:began", "bg:began", "extra:moved", "top:moved", "bg:moved"}},
      {"the object below moved away",
       [](HitTree& t, const Listener&) { t.bg->x = 2000; },
       {"top:began", "bg:began", "top:moved"}},
      {"the object below removed",
       [](HitTree& t, const Listener&) { t.bg->removeSelf(); },
       {"top:began", "top:moved"}},
      {"the front object moved away",
       [](HitTree& t, const Listener&) { t.top->x = 400; },
       {"top:began", "bg:began", "bg:moved"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HitTree t;
    Log log;
    Listener record = [&log](const TouchEvent& e) {
      log.push_back(e.target->id + ":" + e.phaseName());
      return false;
    };
    t.bg->removeAllListeners();
    t.bg->addTouchListener(record);
    t.top->removeAllListeners();
    t.top->addTouchListener([&](const TouchEvent& e) {
      record(e);
      if (e.phase == TouchPhase::Began && c.onBegan) c.onBegan(t, record);
      return false;
    });
    t.touches.touch(TouchPhase::Began, 150, 100, 0, 0);
    t.touches.touch(TouchPhase::Moved, 151, 100, 0, 10);
    EXPECT_EQ(log, c.want);
  }
}

}  // namespace
}  // namespace qm
