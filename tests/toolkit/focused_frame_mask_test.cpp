#include <gtest/gtest.h>

#include "toolkit/mask.h"
#include "toolkit/ui_focusedframe.h"
#include "platform/display/shape.h"
#include "core/mgr_res.h"
#include "support/tui_fixture.h"

namespace {

class SpotlightAndMask : public qm::test::RealResFixture {};

TEST_F(SpotlightAndMask, TheHoleLetsTouchesThroughAndTheBandsStopThem) {
  int below = 0;
  auto under = qm::Shape::rect(640, 960);
  under->x = 320;
  under->y = 480;
  under->addTouchListener([&](const qm::TouchEvent& e) {
    if (e.phase == qm::TouchPhase::Began) ++below;
    return true;
  });
  engine.stage().insert(under);
  auto frame = newFocusedFrame({.rect = {0, 0, 640, 960}, .focusedRect = {200, 300, 200, 100},
                                .rounded = true, .radius = 10, .blockTouch = true});
  engine.stage().insert(frame);
  ASSERT_EQ(frame->numChildren(), 8);  // four bands, four corner pieces
  EXPECT_NEAR(frame->childAt(0)->alpha, 128.0 / 255, 1e-9);
  engine.tap(300, 350);  // in the hole
  engine.step(3);
  EXPECT_EQ(below, 1);
  engine.tap(50, 50);  // on a band
  engine.step(3);
  EXPECT_EQ(below, 1);
  // The corner piece at the hole's top-left corner covers its very corner only.
  const auto corner = frame->childAt(5)->contentBounds();
  EXPECT_NEAR(corner.xMin, 200, 1e-6);
  EXPECT_NEAR(corner.yMin, 300, 1e-6);
  EXPECT_NEAR(corner.xMax, 210, 1e-6);
  EXPECT_NEAR(corner.yMax, 310, 1e-6);
}

class MaskTest : public qm::test::TuiFixture {
 protected:
  MaskTest() {
    makeImage("images/generic_mask.png", 100, 100, 0xffffff);  // a BMP under that name serves
    mgr_res::bind(&res);
  }
  mgr_res res{dirs.dir(qm::files::BaseDir::Resources)};
};

TEST_F(MaskTest, MaskIsScaledToTheObject) {
  auto box = qm::Shape::rect(200, 50);
  EXPECT_TRUE(applyMask({.object = box}));
  ASSERT_TRUE(box->mask());
  EXPECT_DOUBLE_EQ(box->mask()->xScale, 2);
  EXPECT_DOUBLE_EQ(box->mask()->yScale, 0.5);
  // The default anchor is the centre: the mask's centre is the object's.
  EXPECT_DOUBLE_EQ(box->mask()->x, 0);
  EXPECT_TRUE(applyMask({.object = box, .width = 50, .height = 300}));
  EXPECT_DOUBLE_EQ(box->mask()->yScale, 3);
  EXPECT_FALSE(applyMask({}));
}

}  // namespace
