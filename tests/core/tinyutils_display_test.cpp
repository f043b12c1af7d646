/*
 * Checks the display helpers on small node trees, and the list of running chains that newTrans,
 * stopTrans and clearTrans share. That list works on the transitionSP bound beforehand.
 */
#include <gtest/gtest.h>

#include "core/tinyutils.h"
#include "support/test_app.h"

namespace {

TEST(TinyutilsDisplay, PositionsTrianglesAndLanguageNodes) {
  auto root = qm::Group::create();
  root->x = 10;
  auto mid = qm::Group::create(*root);
  mid->y = 5;
  auto leaf = qm::Group::create(*mid);
  leaf->x = 1;
  // Own offsets are added up through the parents: x 10 + 0 + 1, y 0 + 5 + 0.
  EXPECT_EQ(tinyutils::getRealPos(*leaf), (std::pair<double, double>{11, 5}));

  tinyutils::Point p{1.7, 1.2}, a{0, 0}, b{4, 0}, c{0, 4}, out{5, 5};
  EXPECT_TRUE(tinyutils::isInTriangle(p, a, b, c));
  EXPECT_EQ(p.x, 1) << "rounded down in place";
  EXPECT_FALSE(tinyutils::isInTriangle(out, a, b, c));

  CoreServices core;
  auto title = qm::Group::create(*root);
  title->id = "title";
  auto titleZh = qm::Group::create(*root);
  titleZh->id = "title_zh";
  mgr_lang::instance().setLanguage("zh");
  tinyutils::resetByLang(*root, "title");
  EXPECT_TRUE(titleZh->isVisible);
  EXPECT_FALSE(title->isVisible);
  mgr_lang::instance().setLanguage("en");
  // The tree has no title_en, so the plain title is shown again and title_zh is hidden.
  tinyutils::resetByLang(*root, "title", "zh");
  EXPECT_FALSE(titleZh->isVisible);
  EXPECT_TRUE(title->isVisible);
}

TEST(TinyutilsDisplay, OwnListOfChains) {
  qm::Tweens tweens;
  transitionSP sp(tweens);
  transitionSP::bind(&sp);
  auto obj = qm::Group::create();
  bool done = false;
  const int pos = tinyutils::newTrans(obj, {{.time = 100, .x = 50}}, [&] { done = true; });
  EXPECT_GE(pos, 1);
  tinyutils::stopTrans(pos);
  tinyutils::stopTrans(999);  // outside the list: nothing
  // Runs to 496 ms, far past the step's 100, so a chain still alive would have set done.
  for (double t = 16; t < 500; t += 16) tweens.update(t);
  EXPECT_FALSE(done);
  tinyutils::clearTrans();
}

}  // namespace
