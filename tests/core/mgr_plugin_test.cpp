/*
 * Checks the bridge between the game and a native plug-in, with a recording fake on the far side.
 * Calls going down become entries in a shared list; messages coming up are one line of text that
 * is parsed into an event and handed to the listeners in the order they were added. Without a
 * plug-in the manager takes a desktop path that simulates the reward and only logs scores. Delays
 * run on core.advance, so a test decides when they end.
 */
#include "core/mgr_plugin.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// A plug-in that records what the bridge asks of it.
struct FakePlugin : NativePlugin {
  // Points at the fixture's list, because the manager takes ownership of the plug-in and the test
  // still has to read the calls.
  std::vector<std::string>* calls;
  // Empty until init hands over the callback. A test must run plugin.init() before using it, as
  // calling an empty std::function throws.
  std::function<void(const std::string&)> report;
  bool showResult = true;
  bool gcAvailable = true;
  std::string playerId = "G:1234:56";
  explicit FakePlugin(std::vector<std::string>* c) : calls(c) {}
  void init(std::function<void(const std::string&)> onEvent) override {
    calls->push_back("init");
    report = std::move(onEvent);
  }
  void initGC() override { calls->push_back("initGC"); }
  void initChartboost(const std::string& id, const std::string& sign) override {
    calls->push_back("initChartboost " + id + " " + sign);
  }
  void initVungle(const std::string& id, const std::string&, const std::string&) override {
    calls->push_back("initVungle " + id);
  }
  void initTTAD(const std::string& id, const std::string& name) override {
    calls->push_back("initTTAD " + id + " " + name);
  }
  bool showTTAD(const std::string& id, const std::string&) override {
    calls->push_back("showTTAD " + id);
    return showResult;
  }
  void setGCScore(const std::string& board, long long score) override {
    calls->push_back("setGCScore " + board + " " + std::to_string(score));
  }
  void showGCLeaderboard(const std::string& board) override { calls->push_back("board " + board); }
  void reportGCAchievement(const std::string&, double) override {}
  bool isGameCenterAvailable() override { return gcAvailable; }
  std::string getGCPlayerID() override { return playerId; }
  std::string getGCPlayerName() override { return "name"; }
  void recordStart() override { calls->push_back("recordStart"); }
  void recordStop() override { calls->push_back("recordStop"); }
};

// Fields are split at "|" and each into key and value at its first colon. TRUE and false become
// booleans, 10 becomes a number and cache_first stays text.
TEST(PluginEvent, ParsesTheMessageIntoTypedMembers) {
  struct Case {
    const char* message;
    const char* key;
    json expected;
  };
  const Case cases[] = {
      {"phase:ttad|action:init|result:TRUE", "result", true},
      {"phase:ttad|action:init|result:false", "result", false},
      {"phase:vungle|count:10:more", "count", 10},  // a value ends at a second ":"
      {"phase:chartboost|reason:cache_first", "reason", "cache_first"},
  };
  for (const auto& c : cases) {
    const PluginEvent e = PluginEvent::parse(c.message);
    EXPECT_EQ(e.record.value(c.key, json()), c.expected) << c.message;
  }
  const PluginEvent e = PluginEvent::parse("phase:chartboost|action:cached|style:video|result:1");
  EXPECT_EQ(e.phase, "chartboost");
  EXPECT_EQ(e.action, "cached");
  EXPECT_EQ(e.style, "video");
  EXPECT_EQ(PluginEvent::parse("garbage|:|||").phase, "") << "nonsense yields an empty record";
}

struct PluginFixture : ::testing::Test {
  CoreServices core;
  std::vector<std::string> calls;
};

TEST_F(PluginFixture, DesktopRewardReachesEveryListenerAfter100ms) {
  mgr_plugin plugin;
  mgr_plugin::bind(&plugin);
  EXPECT_FALSE(plugin.isAvailabled());
  std::vector<std::string> seen;
  plugin.addListener([&](const PluginEvent& e) { seen.push_back("a " + e.phase + " " + e.action); });
  plugin.addListener([&](const PluginEvent& e) { seen.push_back("b " + e.action); });
  plugin.showADRewarded();
  // The report is due at 100 ms: this advance stops short of it at 90, and the next one passes it
  // at 110.
  core.advance(90);
  EXPECT_TRUE(seen.empty()) << "not before 100 ms";
  core.advance(20);
  EXPECT_EQ(seen, (std::vector<std::string>{"a chartboost earnReward", "b earnReward"}));
  core.advance(500);
  EXPECT_EQ(seen.size(), 2u) << "one report per request";
}

TEST_F(PluginFixture, RemovingAHandleLeavesTheOthersAndAFailingListenerIsContained) {
  mgr_plugin plugin;
  int hub = 0, shop = 0, after = 0;
  // The shop is created before the hub hides: both are registered for a moment.
  const auto hubHandle = plugin.addListener([&](const PluginEvent&) { ++hub; });
  // Placed between the others, so that shop and after are only counted if delivery goes on past
  // the exception.
  plugin.addListener([&](const PluginEvent&) { throw std::runtime_error("broken screen"); });
  const auto shopHandle = plugin.addListener([&](const PluginEvent&) { ++shop; });
  plugin.addListener([&](const PluginEvent&) { ++after; });
  EXPECT_NE(hubHandle, shopHandle);
  plugin.removeListener(hubHandle);
  plugin.removeListener(hubHandle);  // a second removal takes nothing else
  plugin.onPluginEvent("phase:chartboost|action:earnReward");
  EXPECT_EQ(hub, 0);
  EXPECT_EQ(shop, 1) << "granted once";
  EXPECT_EQ(after, 1) << "a throwing listener does not stop the rest";
  // Four were added and one removed; the listener that threw stays registered.
  EXPECT_EQ(plugin.listenerCount(), 3u);
}

TEST_F(PluginFixture, AListenerRemovedDuringAnEventIsNotCalledAfterwards) {
  mgr_plugin plugin;
  int second = 0;
  mgr_plugin::Handle h2 = 0;
  // Captures h2 by reference, since the second handle is assigned only on the next line. Listeners
  // run in the order added, so the second is removed before its turn and the event in progress
  // must notice.
  plugin.addListener([&](const PluginEvent&) { plugin.removeListener(h2); });
  h2 = plugin.addListener([&](const PluginEvent&) { ++second; });
  plugin.onPluginEvent("action:earnReward");
  EXPECT_EQ(second, 0);
}

TEST_F(PluginFixture, DesktopStandInIdentityAndScoresAreOnlyLogged) {
  mgr_plugin plugin;
  EXPECT_EQ(plugin.getGCPlayerID(), "test-device") << "the install's own id";
  EXPECT_TRUE(plugin.isGameCenterAvailable());
  plugin.setGCScore("quillmoor.depth", 12);
  plugin.showGCLeaderboard("quillmoor.depth");
  EXPECT_FALSE(plugin.recordStart()) << "nothing records the screen on a desktop";
  EXPECT_FALSE(plugin.recordStop());
}

TEST_F(PluginFixture, DeviceSetUpForwardsCallsAndReportsReachTheHandler) {
  cfg::instance().setValue("chartboost_id", "");
  cfg::instance().setValue("vungle_id", "v1");
  cfg::instance().setValue("ttad_app_id", "t1");
  cfg::instance().setValue("ttad_app_name", "tn");
  cfg::instance().setValue("ttad_rewarded_id", "r1");
  auto fake = std::make_unique<FakePlugin>(&calls);
  // Taken before the move. The object keeps its address inside the manager, so the test can still
  // drive it.
  FakePlugin* raw = fake.get();
  mgr_plugin plugin(std::move(fake));
  mgr_plugin::bind(&plugin);
  std::vector<std::string> tips;
  plugin.showTip = [&](const std::string& key) { tips.push_back(key); };
  plugin.init();
  EXPECT_EQ(calls, (std::vector<std::string>{"init", "initGC", "initVungle v1", "initTTAD t1 tn"}))
      << "no chartboost without its id";

  int events = 0;
  plugin.addListener([&](const PluginEvent&) { ++events; });
  // The reason cache_first makes the manager ask for a tip, yet the event still goes on to the
  // listeners.
  raw->report("phase:ttad|action:showRewarded|reason:cache_first");
  EXPECT_EQ(tips, std::vector<std::string>{"tip.ad_need_cache"});
  EXPECT_EQ(events, 1);

  calls.clear();
  // A refused advert is tried once more, which makes two showTTAD calls within the 50 ms.
  raw->showResult = false;
  plugin.showADRewarded();
  core.advance(50);
  EXPECT_EQ(calls, (std::vector<std::string>{"showTTAD r1", "showTTAD r1"})) << "one retry only";
  EXPECT_EQ(events, 1) << "no simulated reward with a plug-in";

  calls.clear();
  EXPECT_TRUE(plugin.recordStart());
  EXPECT_TRUE(plugin.recordStop());
  EXPECT_EQ(calls, (std::vector<std::string>{"recordStart", "recordStop"}));

  // The colons are taken out: "G:1234:56" becomes "G123456".
  EXPECT_EQ(plugin.getGCPlayerID(), "G123456");
  // gcAvailable is still true here, so the empty player id alone turns the answer.
  raw->playerId = "";
  EXPECT_FALSE(plugin.isGameCenterAvailable()) << "no player id, no game network";
}

}  // namespace
