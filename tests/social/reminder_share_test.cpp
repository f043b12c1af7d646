// The rating reminder and the sharing units.
#include <gtest/gtest.h>

#include "social/mgr_appshare.h"
#include "social/mgr_facebook.h"
#include "social/mgr_remindercheck.h"
#include "social/mgr_share.h"
#include "social/social_fixture.h"

namespace {

using json = nlohmann::json;

// The base fixture is built first, so settings and the native fakes are in place before the
// reminder is bound.
class Reminder : public qm::test::SocialFixture {
 protected:
  Reminder() { mgr_remindercheck::bind(&reminder); }
  mgr_remindercheck reminder;
};

TEST_F(Reminder, ShownOnlyWhileSwitchedOnAndOneAtATime) {
  reminder.checkReminder();
  EXPECT_TRUE(fakes.alerts.empty()) << "no rate_alert";
  settings().set("rate_alert", true);
  reminder.checkReminder();
  reminder.checkReminder();
  // The first alert has not been answered yet, so the second call must add nothing to the list.
  ASSERT_EQ(fakes.alerts.size(), 1u) << "a second call while the alert is open";
  EXPECT_EQ(fakes.alerts[0].title, "Rate Quillmoor");
  EXPECT_NE(fakes.alerts[0].message.find("Quillmoor"), std::string::npos);
  EXPECT_EQ(fakes.alerts[0].buttons.size(), 3u);
  // Buttons count from 1, so 3 is the last of the three.
  fakes.alerts[0].press(3);  // later
  EXPECT_EQ(settings().getInt("isRemind"), 1);
  reminder.checkReminder();
  EXPECT_EQ(fakes.alerts.size(), 2u) << "later asks again";
}

TEST_F(Reminder, RateOrDeclineEndsItForGood) {
  for (int button : {1, 2}) {
    // Null clears the answer left by the previous pass; otherwise button 2 would start with the
    // reminder already ended by button 1.
    settings().set("rate", nullptr);
    settings().set("isNotRate", nullptr);
    settings().set("rate_alert", true);
    fakes.alerts.clear();
    int rated = 0;
    reminder.checkReminder([&] { ++rated; });
    ASSERT_EQ(fakes.alerts.size(), 1u);
    fakes.alerts[0].press(button);
    EXPECT_EQ(rated, button == 1 ? 1 : 0);
    // The links are not cleared between passes: button 1 adds one, button 2 adds none, so the
    // total is 1 both times.
    EXPECT_EQ(fakes.links.size(), 1u) << "only rating opens the store page";
    reminder.checkReminder();
    EXPECT_EQ(fakes.alerts.size(), 1u) << "button " << button;
  }
}

class Sharing : public qm::test::SocialFixture {
 protected:
  Sharing() {
    mgr_share::bind(&share);
    mgr_appshare::bind(&appshare);
    mgr_facebook::bind(&facebook);
    facebook.init();
  }
  // The callback holds a reference to the caller's counter, so the counter must outlive any share
  // that may still call it.
  std::function<void()> count(int& n) {
    return [&n] { ++n; };
  }
  // A blocker object may remain after it leaves the stage, so only one that has a parent counts.
  bool blocked() const { return share.blocker && share.blocker->parent() != nullptr; }
  mgr_share share;
  mgr_appshare appshare;
  mgr_facebook facebook;
  ShareContent content{
      .link = "https://l", .image = "images/logo.png", .title = "T", .message = "M"};
};

TEST_F(Sharing, BlockerGoesOnSuccessFailureAndCancel) {
  fakes.socialServices = {"twitter", "instagram"};
  struct Case {
    const char* target;
    bool answer;
    int ok, fail;
  };
  for (const Case& c : {Case{"twitter", true, 1, 0}, Case{"twitter", false, 0, 1}}) {
    fakes.shareAnswer = c.answer;
    int ok = 0, fail = 0;
    // The blocker is checked straight after this call and the outcome only after some frames have
    // run.
    share.share(c.target, content, json::object(), count(ok), count(fail));
    EXPECT_TRUE(blocked()) << c.target;
    // The blocker swallows taps on what lies beneath.
    int beneath = 0;
    auto button = qm::Shape::rect(640, 1136);
    button->addTapListener([&](const qm::TapEvent&) { return ++beneath, true; });
    // At index 0 it lies under the blocker, and at 640 by 1136 it fills the window, so the tap at
    // (320, 500) would reach it if nothing were in the way.
    engine.stage().insert(0, button);
    engine.tap(320, 500);
    ms(60);
    EXPECT_EQ(beneath, 0);
    EXPECT_FALSE(blocked()) << c.target << " answered " << c.answer;
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(fail, c.fail);
    // The listener refers to this pass's local counter, so the button must leave the stage before
    // the pass ends.
    button->removeSelf();
  }
  // A cancelled Facebook post (the sign-in refused) removes the blocker too.
  share.beginShare();
  int ok = 0, fail = 0;
  share.share("facebook", content, nullptr, count(ok), count(fail));
  // The fake sign-in only stores the listener; the test gives the refusal itself, and calling an
  // empty function would throw.
  ASSERT_TRUE(fakes.socialListener);
  fakes.socialListener(
      {.type = "session", .phase = "loginCancelled", .isError = true, .response = "cancelled"});
  EXPECT_FALSE(blocked());
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(ok, 0);
}

TEST_F(Sharing, MailCarriesTheLinkOnlyAfterAMessageAndAlwaysSucceeds) {
  int ok = 0;
  share.share("email", content, json{{"answer", "cat"}}, count(ok));
  ms(60);
  // The report is the caller's data with the platform added.
  EXPECT_EQ(share.lastReport, (json{{"answer", "cat"}, {"platform", "email"}}));
  share.share("email", {.link = "https://l", .image = "images/logo.png", .title = "T"}, nullptr,
              count(ok));
  ms(60);
  ASSERT_EQ(fakes.mails.size(), 2u);
  EXPECT_EQ(fakes.mails[0].body, "M\nhttps://l");
  // This mail had a link but no message, so the link is left out as well.
  EXPECT_EQ(fakes.mails[1].body, "");
  ASSERT_EQ(fakes.mails[0].attachments.size(), 1u);
  EXPECT_TRUE(std::filesystem::exists(fakes.mails[0].attachments[0]));
  EXPECT_EQ(ok, 2);
}

TEST_F(Sharing, UnknownTargetDoesNothing) {
  int ran = 0;
  // Both callbacks share one counter, so zero shows that neither ran.
  share.share("myspace", content, nullptr, count(ran), count(ran));
  ms(60);
  EXPECT_EQ(ran, 0);
  EXPECT_FALSE(blocked());
  // An unknown target gives an empty optional, unlike a known one that cannot share, which gives
  // false.
  EXPECT_FALSE(share.canShare("myspace").has_value());
}

TEST_F(Sharing, WhoCanShare) {
  EXPECT_TRUE(*share.canShare("facebook"));
  // The fake version is still 6.1 here, so the refusal comes from the empty service list and not
  // from the version.
  EXPECT_FALSE(*share.canShare("twitter")) << "a desktop has no Twitter";
  fakes.socialServices = {"twitter", "instagram"};
  fakes.device.platformVersion = "4.3";
  EXPECT_FALSE(*share.canShare("twitter")) << "below version 5";
  fakes.device.platformVersion = "5.0.1";
  EXPECT_TRUE(*share.canShare("twitter"));
  EXPECT_FALSE(*share.canShare("instagram")) << "enabledInstagram is off";
  EXPECT_EQ(share.getImageRes("email", "images/a.png"), "/res/images/a.png");
}

TEST_F(Sharing, ContentFallsBackToTheGeneralTextsAndEmptyTargetGoesToFacebook) {
  const ShareContent c = appshare.buildContent("facebook", "victory", nullptr);
  EXPECT_EQ(c.title, mgr_lang::instance().getString("share_title"));
  EXPECT_EQ(c.message, mgr_lang::instance().getString("share_message"));
  EXPECT_FALSE(c.image.empty());
  appshare.share("", "victory", json{{"answer", "cat"}});
  // Only the sign-in has been asked for. As nobody answers it, the dialog stays pending in cmd and
  // params.
  ASSERT_EQ(fakes.socialCalls, std::vector<std::string>{"login"})
      << "neither Twitter nor Instagram can share";
  EXPECT_EQ(facebook.cmd, "dialog");
  EXPECT_EQ(facebook.params["attachment"]["name"], c.title);
}

}  // namespace
