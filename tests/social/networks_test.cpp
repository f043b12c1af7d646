// The social-network and game-network wrappers over recording fakes.
#include <gtest/gtest.h>

#include "platform/native/app_events.h"
#include "social/mgr_facebook.h"
#include "social/mgr_gamenetworks.h"
#include "social/social_fixture.h"

namespace {

using qm::SocialEvent;

// Binds and initialises the wrapper on top of the recording fakes. Nothing answers by itself: a
// test plays the network by calling fakes.socialListener, first with the session event and then
// with the dialog or request event.
class Facebook : public qm::test::SocialFixture {
 protected:
  Facebook() {
    mgr_facebook::bind(&fb);
    fb.init();
  }
  // Starts a post whose outcome is counted. The counters are held by reference, so they must live
  // until the answer has been delivered.
  void post(int& ok, int& fail) {
    fb.postToWallDialog(
        "https://l", "pic", "name", "caption", " ", [&ok] { ++ok; }, [&fail] { ++fail; });
  }
  mgr_facebook fb;
};

// A post signs in first and opens its dialog after the session event. The second post, made in
// between, is refused without a call to the network, and neither of its functions is ever called.
TEST_F(Facebook, OnePendingCommandASecondIsRefused) {
  int ok = 0, fail = 0, ok2 = 0, fail2 = 0;
  post(ok, fail);
  post(ok2, fail2);
  EXPECT_NE(core.console().find("error mgr_facebook busy!"), std::string::npos);
  EXPECT_EQ(fakes.socialCalls, std::vector<std::string>{"login"});
  fakes.socialListener({.type = "session", .phase = "login"});
  EXPECT_EQ(fakes.socialCalls.back(), "dialog feed");
  fakes.socialListener({.type = "dialog", .response = "fbconnect://success?post_id=42"});
  EXPECT_EQ(ok, 1) << "the first post's functions stayed in force";
  EXPECT_EQ(ok2 + fail2 + fail, 0);
  EXPECT_TRUE(fb.cmd.empty());
}

// The success function starts a post while the first is still ending. The command therefore has to
// be cleared before that function runs; clearing it afterwards would wipe the new one. The counter
// belongs to the second post, hence 1 at the end.
TEST_F(Facebook, ASuccessMayStartTheNextPost) {
  int ok = 0, fail = 0;
  fb.postToWallDialog(
      "https://l", "p", "n", "c", " ", [&] { post(ok, fail); }, nullptr);
  fakes.socialListener({.type = "session", .phase = "login"});
  fakes.socialListener({.type = "dialog", .response = "post_id=1"});
  EXPECT_EQ(fb.cmd, "dialog") << "the second post is pending, not wiped by the first one's end";
  fakes.socialListener({.type = "session", .phase = "login"});
  fakes.socialListener({.type = "dialog", .response = "post_id=2"});
  EXPECT_EQ(ok, 1);
}

// Error code 104 means the sign-in is stale. The wrapper signs out, signs in again after a short
// delay and keeps the command, so the caller hears nothing until the final answer.
TEST_F(Facebook, StaleSignInSignsInAgainWithTheCommandKept) {
  int ok = 0, fail = 0;
  fb.postToWallDirect(
      "https://l", "pic", "n", "c", " ", [&] { ++ok; }, [&] { ++fail; });
  fakes.socialListener({.type = "session", .phase = "login"});
  EXPECT_EQ(fakes.socialCalls.back(), "request me/feed");
  // Two rounds show that the renewal is not limited to a single try.
  for (int round = 1; round <= 2; ++round) {
    fakes.socialListener({.type = "dialog", .response = "fbconnect://success?error_code=104"});
    EXPECT_EQ(fakes.socialCalls.back(), "logout");
    ms(120);
    EXPECT_EQ(fakes.socialCalls.back(), "login") << "round " << round;
    EXPECT_EQ(fb.cmd, "request");
  }
  // An empty object without an error completes the request as a success.
  fakes.socialListener({.type = "request", .response = "{}"});
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(fail, 0);
}

// A timeout gets "Please try again." added, other error texts are shown as they come. Either way
// the failure function runs once and the command is cleared, which lets the next case post.
TEST_F(Facebook, ErrorsAlertAndFail) {
  struct Case {
    const char* response;
    std::string message;
  };
  for (const Case& c : {Case{"The request timed out.", "The request timed out. Please try again."},
                        Case{"Bad token", "Bad token"}}) {
    fakes.alerts.clear();
    int ok = 0, fail = 0;
    post(ok, fail);
    fakes.socialListener(
        {.type = "session", .phase = "login", .isError = true, .response = c.response});
    ASSERT_EQ(fakes.alerts.size(), 1u);
    EXPECT_EQ(fakes.alerts[0].title, "Sharing failed");
    EXPECT_EQ(fakes.alerts[0].message, c.message);
    EXPECT_EQ(fail, 1);
    EXPECT_TRUE(fb.cmd.empty());
  }
  // A dialog closed without a post fails too.
  int ok = 0, fail = 0;
  post(ok, fail);
  fakes.socialListener({.type = "session", .phase = "login"});
  // The address says success but has no post_id, and it is the id that tells a finished post from
  // a closed dialog.
  fakes.socialListener({.type = "dialog", .response = "fbconnect://success"});
  EXPECT_EQ(fail, 1);
}

// No listener event is sent here: the wrapper goes on by itself after a short delay and asks how
// the post should end. Answer 1 calls the success function, answer 2 the failure function.
TEST_F(Facebook, SimulatorSignsInByItselfAndAsks) {
  fb.simulator = true;
  for (int answer : {1, 2}) {
    fakes.alerts.clear();
    int ok = 0, fail = 0;
    post(ok, fail);
    ms(120);
    ASSERT_EQ(fakes.alerts.size(), 1u);
    EXPECT_EQ(fakes.alerts[0].message, "share  succeed or not?");
    fakes.alerts[0].press(answer);
    EXPECT_EQ(ok, answer == 1 ? 1 : 0);
    EXPECT_EQ(fail, answer == 2 ? 1 : 0);
    EXPECT_TRUE(fb.cmd.empty());
  }
  EXPECT_TRUE(fakes.socialCalls.empty()) << "the simulator never reaches the network";
}

TEST_F(Facebook, DesktopStandInReportsNotAvailable) {
  qm::ScopedNative<qm::SocialNetworks> desktop(nullptr);
  int ok = 0, fail = 0;
  post(ok, fail);
  EXPECT_EQ(fail, 1);
  ASSERT_FALSE(fakes.alerts.empty());
  EXPECT_NE(fakes.alerts.back().message.find("not available"), std::string::npos);
}

// Binds and initialises the game-network wrapper. It stays signed out until the Start event is
// dispatched or a test calls onSignIn() directly.
class GameNetworks : public qm::test::SocialFixture {
 protected:
  GameNetworks() {
    mgr_gamenetworks::bind(&gn);
    gn.init();
  }
  mgr_gamenetworks gn;
};

// A score is sent when signed in and above zero. Zero and -5 are refused, 1 is the smallest one
// tried that goes out, and refused scores leave no trace in the recorded calls.
TEST_F(GameNetworks, SignsInAtStartAndRefusesBadScores) {
  EXPECT_TRUE(gn.AchievementItems.is_object());
  EXPECT_FALSE(gn.setScore(10)) << "signed out until the start's answer";
  qm::AppEvents::shared().dispatch(qm::AppEvent::Start);
  ASSERT_TRUE(gn.loggedIntoGC);
  struct Case {
    double score;
    bool sent;
  };
  for (const Case& c : {Case{0, false}, Case{-5, false}, Case{1, true}, Case{1200, true}})
    EXPECT_EQ(gn.setScore(c.score), c.sent) << c.score;
  EXPECT_EQ(fakes.networkCalls,
            (std::vector<std::string>{"score quillmoor.depth 1", "score quillmoor.depth 1200"}));
  EXPECT_TRUE(gn.showBoard());
}

// The mark is stored under "achv." plus the id before the sign-in matters, while the return value
// tells whether the unlock was sent. An empty id is refused.
TEST_F(GameNetworks, UnlockMarksOnceEvenWhenSignedOut) {
  EXPECT_FALSE(gn.unlock("a1")) << "signed out";
  EXPECT_TRUE(settings().getBool("achv.a1"));
  gn.onSignIn(true);
  EXPECT_FALSE(gn.unlock("a1")) << "already marked: never sent later";
  EXPECT_TRUE(gn.unlock("a2"));
  EXPECT_FALSE(gn.unlock(""));
  EXPECT_EQ(fakes.networkCalls, std::vector<std::string>{"unlock a2"});
}

// Signed out, the check calls "out" at once and still keeps the pair for the next answer. That
// sign-in calls "in" and drops the pair, so the later sign-out reaches nobody.
TEST_F(GameNetworks, LoginCheckAnswersNowAndAgainAtTheNextSignIn) {
  std::vector<std::string> heard;
  gn.checkGameCenterLogin([&] { heard.push_back("in"); }, [&] { heard.push_back("out"); });
  EXPECT_EQ(heard, std::vector<std::string>{"out"});
  gn.onSignIn(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"out", "in"}));
  gn.onSignIn(false);
  EXPECT_EQ(heard.size(), 2u) << "each answer calls the pending functions once";
}

}  // namespace
