/*
 * Drives a pager three screens wide through direct page calls and simulated drags, and checks the
 * page numbers, the resting position and the page events it reports.
 */
#include "toolkit/ui_slide.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace {

class SlideViewTest : public ::testing::Test {
 protected:
  qm::Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 960}};
  std::vector<int> pages;
  std::shared_ptr<SlideView> pager = newSlideView(
      {.view = {.width = 640, .height = 960, .scrollWidth = 1920, .scrollHeight = 960},
       .onUIEvent = [this](const SlidePageEvent& e) { pages.push_back(e.x); }});
};

TEST_F(SlideViewTest, PagesAreCountedAndClamped) {
  EXPECT_EQ(pager->xPageCount, 3);
  EXPECT_EQ(pager->yPageCount, 1);
  engine.stage().insert(pager->view);
  // Pages count from 1, so with three pages 5 is clamped to 3, and the later 0 to 1.
  pager->scrollToPage(5, 1, 100);
  engine.step(10);
  EXPECT_EQ(pager->xPageNum, 3);
  EXPECT_FALSE(pager->canScrollPageDelta(1, 0));
  EXPECT_TRUE(pager->canScrollPageDelta(-2, 0));
  pager->scrollToPage(0, 1, 100);
  engine.step(10);
  EXPECT_EQ(pages, (std::vector<int>{3, 1}));
}

TEST_F(SlideViewTest, ADragEndingBetweenPagesSlidesToTheNearest) {
  engine.stage().insert(pager->view);
  // At -400 the content is 240 from page 2 (-640) but 400 from page 1 (0). The later drag leaves
  // it at -540, still nearest to -640.
  engine.drag(600, 400, 200, 400, 8);  // 400 units: past half a page
  engine.step(60);
  EXPECT_DOUBLE_EQ(pager->view->contentPosition().x, -640);
  EXPECT_EQ(pager->xPageNum, 2);
  engine.drag(300, 400, 400, 400, 8);  // 100 back: not far enough to turn the page
  engine.step(60);
  EXPECT_DOUBLE_EQ(pager->view->contentPosition().x, -640);
  EXPECT_EQ(pages.back(), 2);
}

}  // namespace
