// The promotion bar, the social offer and the banner helpers over a cached ad configuration.
#include <gtest/gtest.h>

#include <set>

#include "platform/digest/md5.h"
#include "platform/display/shape.h"
#include "platform/files/files.h"
#include "social/mgr_ads.h"
#include "social/social_fixture.h"
#include "toolkit/tui_button.h"

namespace {

using json = nlohmann::json;
namespace files = qm::files;

// Runs the bar from files alone: init() has no address to ask, so what cache() writes is the
// configuration the bar reads. Call cache() before adbarShow().
class PromotionBar : public qm::test::SocialFixture {
 protected:
  PromotionBar() {
    ads.init();  // no service address: nothing is sent
    mgr_ads::bind(&ads);
  }
  // Caches an answer of `n` entries ("e1".."en") with their icons.
  void cache(int n, bool icons = true) {
    json list = json::array();
    for (int i = 1; i <= n; ++i) {
      const std::string icon = "https://ads.test/icon" + std::to_string(i) + ".png";
      list.push_back({{"icon", icon},
                      {"name", "e" + std::to_string(i)},
                      {"url", "https://ads.test/" + std::to_string(i)}});
      if (icons) {
        const auto png = files::read("images/logo.png", files::BaseDir::Resources);
        // A failed check leaves this helper but not the calling test, which would go on with an
        // incomplete cache.
        ASSERT_TRUE(png);
        // The file name is the MD5 of the icon's address, the name under which the manager looks
        // for it. All entries share one picture, as only its presence counts.
        files::write(qm::md5Hex(icon), files::BaseDir::Caches, *png);
      }
    }
    files::write("ad.jsn", files::BaseDir::Caches, json{{"list", list}}.dump());
  }
  // A set, so an entry shown twice would make it smaller than the three slots.
  std::set<std::string> captions() {
    std::set<std::string> out;
    for (int i = 1; i <= 3; ++i)
      out.insert(ads.adbartui->node("icon_" + std::to_string(i))->label("lblCaption")->getText());
    return out;
  }
  mgr_ads ads;
};

// Positions count from 1. Of 4 entries with the own one at 2, three remain; of 3 with the own at
// 1, two remain; an own position of 7 in a list of 3 excludes nothing. The draw is random, so each
// case is repeated 200 times.
TEST(PromotionDraw, NeverTheGamesOwnNeverTwiceAndNeverStuckOnAShortList) {
  struct Case {
    int count, own;
    std::size_t expected;
  };
  for (const Case& c : {Case{4, 2, 3}, Case{10, 10, 3}, Case{3, 1, 2}, Case{3, 7, 3}, Case{1, 1, 0},
                        Case{0, 1, 0}}) {
    for (int round = 0; round < 200; ++round) {
      const auto picks = mgr_ads::drawPositions(c.count, c.own);
      ASSERT_EQ(picks.size(), c.expected) << c.count << " entries";
      const std::set<int> distinct(picks.begin(), picks.end());
      EXPECT_EQ(distinct.size(), picks.size());
      for (int p : picks) {
        EXPECT_NE(p, c.own);
        EXPECT_GE(p, 1);
        EXPECT_LE(p, c.count);
      }
    }
  }
}

TEST_F(PromotionBar, ShowsThreeOtherEntriesSlidesInAndFadesOut) {
  cache(4);
  ads.cid = 1;  // the game's own entry is position 2, "e2"
  // Repeated because the choice is random. The wait lets the old bar fade out before the next one
  // is shown.
  for (int round = 0; round < 20; ++round) {
    ASSERT_TRUE(ads.adbarShow());
    EXPECT_EQ(captions().count("e2"), 0u);
    EXPECT_EQ(captions().size(), 3u);
    EXPECT_FALSE(ads.adbarShow()) << "one bar at a time";
    ads.adbarHide();
    ms(250);
  }
  ASSERT_TRUE(ads.adbarShow());
  // Held here because adbarHide() clears the manager's pointer at once, while the bar itself stays
  // on the stage until it has faded.
  auto bar = ads.adbartui;
  // The bar rests at 1126 and starts 110 further on, at 1236; after 320 ms it must have arrived.
  const double rest = 1136 - 10;
  EXPECT_DOUBLE_EQ(bar->y, rest + 110);
  ms(320);
  EXPECT_DOUBLE_EQ(bar->y, rest);
  if (const char* out = std::getenv("QM_SHOT")) engine.saveScreen(out);
  ads.adbarHide();
  EXPECT_EQ(ads.adbartui, nullptr);
  // After 100 ms the bar is still partly visible and on the stage; 150 ms later it has been
  // removed.
  ms(100);
  EXPECT_GT(bar->alpha, 0);
  EXPECT_NE(bar->parent(), nullptr);
  ms(150);
  EXPECT_EQ(bar->parent(), nullptr) << "removed once faded";
}

// The bar needs three entries with cached icons. Five entries without icons fail, and so do three
// when one is the game's own. In both cases no half-built bar is left behind.
TEST_F(PromotionBar, IncompleteCacheOrShortListGivesNoBar) {
  cache(5, false);
  EXPECT_FALSE(ads.adbarShow()) << "icons not cached";
  EXPECT_EQ(ads.adbartui, nullptr);
  cache(3);
  ads.cid = 0;  // own entry at 1: two left
  EXPECT_FALSE(ads.adbarShow());
  EXPECT_EQ(ads.adbartui, nullptr);
}

TEST_F(PromotionBar, IconOpensItsEntryAndTheButtonsShareOrMail) {
  cache(3);
  // Position 100 lies outside the list, so all three entries are shown, in a random order.
  ads.cid = 99;
  ASSERT_TRUE(ads.adbarShow());
  ms(320);
  auto slot = ads.adbartui->node("icon_2");
  const std::string caption = slot->label("lblCaption")->getText();
  auto icon = slot->button("btnIcon");
  ASSERT_TRUE(icon);
  const auto c = icon->contentBounds().centre();
  engine.tap(c.x, c.y);
  ms(50);
  ASSERT_EQ(fakes.links.size(), 1u);
  // The caption tells which entry landed in the slot: "e3" without its first letter gives the 3
  // that ends the address.
  EXPECT_EQ(fakes.links[0], "https://ads.test/" + caption.substr(1));

  for (const char* id : {"btnWeibo", "btnTwitter"}) {
    const auto b = ads.adbartui->button(id)->contentBounds().centre();
    engine.tap(b.x, b.y);
    ms(50);
  }
  ASSERT_EQ(fakes.shares.size(), 2u);
  EXPECT_EQ(fakes.shares[0].service, "sinaweibo");
  EXPECT_EQ(fakes.shares[1].service, "twitter");
  EXPECT_EQ(fakes.shares[0].message, mgr_lang::instance().getString("share_content"));
}

// The offer returns until a service is picked. Cancel does not count as picking, so the second
// call asks again.
TEST_F(PromotionBar, SocialOfferIsMadeUntilTakenOnce) {
  ads.showSNSMsg(nullptr);
  EXPECT_TRUE(fakes.alerts.empty()) << "no message from the service";
  settings().set("sns_msg", "Share us?");
  settings().set("sns_content", "Come play");
  // Replaces the text of the second button. The choice goes by position, so pressing 2 still
  // shares to tencentweibo.
  settings().set("sns_button_2", "QQ");
  auto picture = qm::Shape::rect(20, 20);
  engine.stage().insert(picture);
  int shared = 0;
  ads.showSNSMsg(picture, [&] { ++shared; });
  ASSERT_EQ(fakes.alerts.size(), 1u);
  EXPECT_EQ(fakes.alerts[0].buttons,
            (std::vector<std::string>{"Sina Weibo", "QQ", "Twitter", "Cancel"}));
  EXPECT_TRUE(files::exists("capture.png", files::BaseDir::Documents));
  fakes.alerts[0].press(4);  // cancel: asked again next time
  ads.showSNSMsg(picture);
  ASSERT_EQ(fakes.alerts.size(), 2u);
  fakes.alerts[1].press(2);
  EXPECT_EQ(shared, 0) << "no function given to the second offer";
  ASSERT_EQ(fakes.shares.size(), 1u);
  EXPECT_EQ(fakes.shares[0].service, "tencentweibo");
  EXPECT_EQ(fakes.shares[0].message, "Come play");
  EXPECT_TRUE(settings().getBool("sns_msg_clicked"));
  // Even a new text brings no third alert: the stored click ends the offers altogether, not just
  // the one that was taken.
  settings().set("sns_msg", "A new offer");
  ads.showSNSMsg(picture);
  EXPECT_EQ(fakes.alerts.size(), 2u) << "taken once: never again";
}

// The store decides first, then the device. An android screen of 4.5 inches gives 100 and one of 8
// inches 119, while samsung stays at 100 with the same 8 inches.
TEST_F(PromotionBar, BannerHeightByStoreDeviceAndOrientation) {
  struct Case {
    const char* store;
    const char* arch;
    double inches;
    double expected;
  };
  for (const Case& c : {Case{"none", "iPhone10,1", 0, 100}, Case{"apple", "iPad8,1", 0, 90},
                        Case{"android", "arm64", 4.5, 100}, Case{"android", "arm64", 8, 119},
                        Case{"amazon", "arm64", 0, 135}, Case{"samsung", "arm64", 8, 100}}) {
    // The fake device is changed between calls, so the height has to be worked out anew each time
    // and not remembered.
    fakes.device.store = c.store;
    fakes.device.architecture = c.arch;
    fakes.device.display.heightInches = c.inches;
    EXPECT_EQ(ads.getAdmobBannerHeight(), c.expected) << c.store << " " << c.arch;
  }
  EXPECT_FALSE(ads.showAdMobBanner("bottom"));
}

}  // namespace
