// The ad configuration against a real ad service on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "social/mgr_ads.h"
#include "platform/digest/md5.h"
#include "platform/files/files.h"
#include "platform/native/device.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"
#include "support/test_app.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;
namespace files = qm::files;

// A small HTTP server on its own thread that records what it is asked. The handlers run off the
// test's thread, so they and requests() take the mutex. Tests change body and status between
// exchanges and read the lists directly once an exchange is over.
class AdServer {
 public:
  AdServer() {
    server_.Get("/ad/ad.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      targets.push_back(req.target);
      res.status = status;
      res.set_content(body, "application/json");
    });
    // The name after /icon/ is recorded before the status is chosen, so a request answered with
    // 404 counts in icons as well.
    server_.Get(R"(/icon/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      icons.push_back(req.matches[1]);
      res.status = iconStatus;
      res.set_content("PNG", "image/png");
    });
    // Each connection carries one request and is then closed, so no worker is left waiting on an
    // idle one.
    server_.set_keep_alive_max_count(1);
    // The port is bound before the thread starts, so url() is valid as soon as the constructor
    // returns. The loop below then holds the constructor until the server is running.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~AdServer() {
    // Stopping makes listen_after_bind() return; without that the join would wait forever.
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  [[nodiscard]] std::size_t requests() {
    std::lock_guard lock(mutex_);
    return targets.size();
  }

  // Both lists are in order of arrival. A target is the path with its raw query, still
  // percent-encoded.
  std::vector<std::string> targets, icons;
  // By default the answer is valid but has no promotions, so an exchange needs no icons to
  // complete.
  std::string body = R"({"list": []})";
  int status = 200, iconStatus = 200;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
};

// The values hold spaces, a comma and a line break on purpose, so the query test can see them
// cleaned: "dev 1" has to arrive as dev1.
class FakeDevice final : public qm::DesktopDevice {
 public:
  std::string deviceId() override { return "dev 1"; }
  std::string platformName() override { return "iPhone OS"; }
  std::string architecture() override { return "arm64"; }
  std::string model() override { return "iPad Pro, 12\n"; }
  std::string locale() override { return "zh_CN"; }
};

// Records each alert and keeps its function, so a test presses a button by calling done with the
// button's index, counted from 1. The fake is handed over to its slot, so it writes to a list
// owned by the fixture; shown must be set before the first alert.
class FakeAlerts final : public qm::Alerts {
 public:
  struct Shown {
    std::string title, message;
    std::vector<std::string> buttons;
    std::function<void(const qm::AlertResult&)> done;
  };
  qm::AlertId show(const std::string& t, const std::string& m, const std::vector<std::string>& b,
                   std::function<void(const qm::AlertResult&)> fn) override {
    shown->push_back({t, m, b, std::move(fn)});
    // The id is the new length of the list, so the first alert gets 1 and none gets 0.
    return shown->size();
  }
  void cancel(qm::AlertId) override {}
  [[nodiscard]] int openCount() const override { return 0; }
  std::vector<Shown>* shown;
};

// Records the address and reports success without opening anything. As with the alerts, the list
// belongs to the fixture and must be set first.
class FakeLinks final : public qm::Links {
 public:
  bool open(const std::string& url) override {
    opened->push_back(url);
    return true;
  }
  std::vector<std::string>* opened;
};

// Member order matters, since members are destroyed from the last to the first: the manager goes
// first, then the slots with their fakes, then the lists the fakes write to, and the server last.
struct AdsFixture : ::testing::Test {
  AdServer server;
  std::vector<FakeAlerts::Shown> alerts;
  std::vector<std::string> links;
  std::unique_ptr<CoreServices> core;
  std::unique_ptr<qm::ScopedNative<qm::Device>> device;
  std::unique_ptr<qm::ScopedNative<qm::Alerts>> alertSlot;
  std::unique_ptr<qm::ScopedNative<qm::Links>> linkSlot;
  mgr_ads ads;
  // The manager's time in seconds. It moves only when a test changes it, so the throttle can be
  // tested to the second without waiting.
  double clock = 100000;

  void SetUp() override {
    // The core services come first: the base directories below lie inside their directory, and the
    // server's address has to be in the configuration before init() is called.
    core = std::make_unique<CoreServices>(CoreServices::Options{.cfgOverrides = {{"adconfig_url", server.url()}}});
    files::setBaseDir(files::BaseDir::Temporary, core->temporary());
    files::setBaseDir(files::BaseDir::Caches, core->dir().path() / "caches");
    device = std::make_unique<qm::ScopedNative<qm::Device>>(std::make_unique<FakeDevice>());
    auto a = std::make_unique<FakeAlerts>();
    a->shown = &alerts;
    alertSlot = std::make_unique<qm::ScopedNative<qm::Alerts>>(std::move(a));
    auto l = std::make_unique<FakeLinks>();
    l->opened = &links;
    linkSlot = std::make_unique<qm::ScopedNative<qm::Links>>(std::move(l));
    ads.clockSeconds = [this] { return clock; };
    mgr_ads::bind(&ads);
  }
  // The bound manager and the base directories outlive a single test, so both are reset while the
  // manager and the directories still exist.
  void TearDown() override {
    mgr_ads::bind(nullptr);
    files::setBaseDir(files::BaseDir::Temporary, {});
    files::setBaseDir(files::BaseDir::Caches, {});
  }
  // Polls until the exchange is over (or ten seconds of real time: a busy machine answers late).
  void settle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits for both the manager's flag and the running transfers. Running out of time is not
    // reported here; the checks that follow in the test have to notice it.
    while ((ads.adbar_busy || qm::http::activeCount() > 0) &&
           std::chrono::steady_clock::now() < deadline)
      qm::http::poll(5);
  }
  mgr_settings& settings() { return mgr_settings::instance(); }
};

// Covers the whole query line. The locale zh_CN is cut to zh, architecture and model are joined as
// arm64[iPadPro12] with the brackets encoded, and the id "qm 7,x" loses its space and comma.
TEST_F(AdsFixture, QueryKeysInOrderWithCleanedValues) {
  settings().set("gameCenterID", "qm 7,x");
  ads.init();
  settle();
  ASSERT_EQ(server.targets.size(), 1u);
  const std::string t = server.targets[0];
  const std::string expected =
      "/ad/ad.php?pid=1207&ver=1.26&device_id=dev1&os=iPhoneOS&dv=arm64%5BiPadPro12%5D&sw=0&sh=0"
      "&lang=zh&paid=true&launchTimes=0&jb=0&gcid=qm7x&extra=&";
  ASSERT_TRUE(t.starts_with(expected)) << t;
  // The query ends in a bare number without a key. Its value is not fixed, so it is cut off after
  // the expected text and checked for its range.
  const int tail = std::stoi(t.substr(expected.size()));
  EXPECT_GE(tail, 1);
  EXPECT_LE(tail, 10000);
}

TEST_F(AdsFixture, NumbersInTheirShortestForm) {
  EXPECT_EQ(mgr_ads::numberText(640), "640");
  EXPECT_EQ(mgr_ads::numberText(1.26), "1.26");
  // Fourteen significant digits are kept: three before the point and eleven after it.
  EXPECT_EQ(mgr_ads::numberText(640.123456789012345), "640.12345678901");
  EXPECT_EQ(mgr_ads::cleanValue("a&b=c d"), "a%26b%3Dcd") << "a value cannot start another key";
}

TEST_F(AdsFixture, StartUpIsThrottledButTheMenuForcesARequest) {
  ads.init();
  settle();
  ASSERT_EQ(server.requests(), 1u);
  EXPECT_EQ(settings().getInt("adbarupdatetime"), clock) << "an empty list completes at once";

  // The clock reads 101799, one second short of the limit, so the plain call sends nothing while
  // the forced one does.
  clock += 1799;
  ads.adbarDownload(false);
  settle();
  EXPECT_EQ(server.requests(), 1u) << "within 1800 s of the last exchange";
  ads.adbarDownload(true);
  settle();
  EXPECT_EQ(server.requests(), 2u);
  // At 103600 the forced exchange is 1801 s back, and the plain call goes through again.
  clock += 1801;
  ads.adbarDownload(false);
  settle();
  EXPECT_EQ(server.requests(), 3u);
}

TEST_F(AdsFixture, ForcedRequestWaitsForTheOneRunning) {
  ads.init();
  EXPECT_TRUE(ads.adbar_busy);
  // The call finds an exchange running and starts none of its own. Nothing is queued for later
  // either: after settling, the server has seen one request.
  ads.adbarDownload(true);
  settle();
  EXPECT_EQ(server.requests(), 1u);
  EXPECT_FALSE(ads.adbar_busy);
}

// Two old values are stored first, so that their removal shows when the answer does not name them.
TEST_F(AdsFixture, SwitchesAreCopiedTypeCheckedOrRemoved) {
  settings().set("remotecheat", true);
  settings().set("ad_msg", "old");
  // The string "true" and the number 1 both count as a true switch, while an object or an array is
  // not stored. Version 1.0 is below the 1.26 sent in the query, so no alert comes up.
  server.body = R"({"list": [], "ver": 1.0, "testmode": "true", "rate_alert": 1, "chartboost": 3,
                    "sns_msg": "hi", "sns_url": {"evil": 1}, "homepage_ad": [1]})";
  ads.init();
  settle();
  EXPECT_TRUE(settings().getBool("testmode"));
  EXPECT_TRUE(settings().getBool("rate_alert"));
  EXPECT_EQ(settings().get("chartboost"), 3);
  EXPECT_EQ(settings().get("sns_msg"), "hi");
  for (const char* gone : {"remotecheat", "ad_msg", "sns_url", "homepage_ad", "ad_url"})
    EXPECT_TRUE(settings().get(gone).is_null()) << gone;
  EXPECT_TRUE(alerts.empty());
}

// The version arrives as a string here and still counts as newer than 1.26. The stored switch is
// true and the answer says false, so a copy would be noticed.
TEST_F(AdsFixture, NewerVersionAlertsAndKeepsTheSwitches) {
  settings().set("testmode", true);
  server.body = R"({"list": [], "ver": "2.5", "newver_msg": "New dungeons!",
                    "newver_url": "https://example.org/get", "testmode": false})";
  ads.init();
  settle();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Update");
  EXPECT_EQ(alerts[0].message, "New dungeons!");
  EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"Update", "Next time"}));
  EXPECT_TRUE(settings().getBool("testmode")) << "not copied when a newer build exists";
  // Button 2 is "Next time" and must open nothing; button 1 opens the link from the answer.
  alerts[0].done({.index = 2});
  EXPECT_TRUE(links.empty());
  alerts[0].done({.index = 1});
  EXPECT_EQ(links, std::vector<std::string>{"https://example.org/get"});
}

// The alert still appears; it is the button that refuses, because the link is a file address and
// not a web one.
TEST_F(AdsFixture, UpdateLinkThatIsNotWebIsNeverOpened) {
  server.body = R"({"list": [], "ver": 9, "newver_url": "file:///etc/passwd"})";
  ads.init();
  settle();
  ASSERT_EQ(alerts.size(), 1u);
  alerts[0].done({.index = 1});
  EXPECT_TRUE(links.empty());
}

TEST_F(AdsFixture, BrokenAnswerOrServerErrorKeepsTheCacheAndEndsTheExchange) {
  server.body = R"({"list": [], "ad_msg": "kept"})";
  ads.init();
  settle();
  // The good first answer is kept for comparison with the cache file after a failure.
  const auto cached = files::read("ad.jsn", files::BaseDir::Caches);
  ASSERT_TRUE(cached);

  struct Case {
    int status;
    std::string body;
  };
  for (const Case& c : {Case{500, R"({"list": [], "ad_msg": "from a 500"})"}, Case{200, "not json {"},
                        Case{200, R"({"no_list": 1})"}}) {
    server.status = c.status;
    server.body = c.body;
    // Forced, because the first exchange has just completed and the clock stands still, so a plain
    // call would be throttled.
    ads.adbarDownload(true);
    settle();
    EXPECT_FALSE(ads.adbar_busy) << c.body << ": the next exchange may run";
    EXPECT_EQ(settings().getStr("ad_msg"), "kept") << c.body;
    if (c.status != 200) EXPECT_EQ(files::read("ad.jsn", files::BaseDir::Caches), cached) << "only a 2xx replaces the cache";
  }
  // One good answer and three bad ones: a failure blocks no later request.
  EXPECT_EQ(server.requests(), 4u);
}

// An icon is stored under the MD5 of its address. The finish time is written once the listed icons
// are there, not when the list itself arrives.
TEST_F(AdsFixture, IconsAreCachedByDigestAndCompleteTheExchange) {
  const std::string icon = server.url() + "/icon/a1";
  server.body = json{{"list", {{{"icon", icon}, {"name", "A"}, {"url", "https://a"}}}}}.dump();
  server.iconStatus = 404;
  ads.init();
  settle();
  EXPECT_FALSE(ads.adbar_busy);
  EXPECT_TRUE(settings().get("adbarupdatetime").is_null()) << "a failed icon leaves the exchange incomplete";
  EXPECT_FALSE(files::exists(qm::md5Hex(icon), files::BaseDir::Caches));

  server.iconStatus = 200;
  // A plain call is enough although the clock has not moved: the failed icon left no finish time
  // to throttle by.
  ads.adbarDownload(false);
  settle();
  EXPECT_TRUE(files::exists(qm::md5Hex(icon), files::BaseDir::Caches));
  EXPECT_EQ(settings().getInt("adbarupdatetime"), clock);
  EXPECT_TRUE(ads.adbarCheck());

  ads.adbarDownload(true);
  settle();
  // The two requests are the one answered with 404 and the one that succeeded. The third exchange
  // finds the file and asks for nothing.
  EXPECT_EQ(server.icons.size(), 2u) << "a cached icon is not fetched again";
}

// A list of thousands of promotions: only the first entries are read, a few icons travel at a
// time, and the exchange still completes.
TEST_F(AdsFixture, LongPromotionListIsBoundedInTransfersAndInTotal) {
  json list = json::array();
  // Each entry has an icon address of its own, so none can be answered from the cache and the
  // number of requests shows how many entries were used.
  for (int i = 0; i < 3000; ++i)
    list.push_back({{"icon", server.url() + "/icon/i" + std::to_string(i)}, {"name", "n"}, {"url", "https://a"}});
  server.body = json{{"list", list}}.dump();
  ads.init();
  // Polls here instead of calling settle(), because the highest number of simultaneous transfers
  // has to be sampled between polls.
  std::size_t most = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((ads.adbar_busy || qm::http::activeCount() > 0) && std::chrono::steady_clock::now() < deadline) {
    qm::http::poll(2);
    most = std::max(most, qm::http::activeCount());
  }
  EXPECT_FALSE(ads.adbar_busy);
  EXPECT_LE(most, mgr_ads::kMaxIconTransfers);
  EXPECT_EQ(server.icons.size(), mgr_ads::kMaxPromotions);
  EXPECT_EQ(settings().getInt("adbarupdatetime"), clock) << "the bounded list completes the exchange";
  EXPECT_EQ(ads.adbar_info["list"].size(), mgr_ads::kMaxPromotions);
  EXPECT_TRUE(ads.adbarCheck());
}

TEST_F(AdsFixture, TheRequestLineInTheDebugLogHoldsNoIds) {
  // Services with debug output switched on, pointing at the same server.
  CoreServices loud(CoreServices::Options{.cfgOverrides = {{"adconfig_url", server.url()}, {"debug", true},
                                                           {"debuglog", true}, {"debugprint", true}}});
  settings().set("gameCenterID", "player-77");
  ads.init();
  settle();
  ASSERT_EQ(server.requests(), 1u);
  EXPECT_NE(server.targets[0].find("device_id=dev1"), std::string::npos) << "the service still gets them";
  // Console and log file are searched together. The path must be found first, since an empty log
  // would pass the search for ids without proving anything.
  const std::string logged = loud.console() + loud.dir().read("documents/debug.log");
  EXPECT_NE(logged.find("/ad/ad.php"), std::string::npos) << logged;
  for (const char* id : {"dev1", "dev 1", "player-77", "device_id", "gcid"})
    EXPECT_EQ(logged.find(id), std::string::npos) << id << " in " << logged;
}

TEST_F(AdsFixture, NoServiceAddressSendsNothing) {
  // The address is emptied before init(). Even a forced call then sends nothing, and the busy flag
  // must not stay set.
  cfg::instance().setValue("adconfig_url", "");
  ads.init();
  ads.adbarDownload(true);
  settle();
  EXPECT_EQ(server.requests(), 0u);
  EXPECT_FALSE(ads.adbar_busy);
}

TEST_F(AdsFixture, AdMessageShowsOnceAndOpensOnlyWebLinks) {
  ads.init();
  settle();
  ads.showAdMsg();
  EXPECT_TRUE(alerts.empty()) << "no message stored";

  settings().set("ad_msg", "Sale!");
  ads.showAdMsg();
  EXPECT_TRUE(alerts.empty()) << "a message without a link shows nothing";
  // A message without a link is not marked as shown, so the same "Sale!" can still appear below
  // once it has one.
  EXPECT_TRUE(settings().get("last_ad_msg").is_null());

  // The alert is shown and the message marked, but pressing OK opens nothing, as the link is not a
  // web address.
  settings().set("ad_url", "javascript:alert(1)");
  ads.showAdMsg();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_EQ(settings().getStr("last_ad_msg"), "Sale!");
  alerts[0].done({.index = 1});
  EXPECT_TRUE(links.empty());

  ads.showAdMsg();
  EXPECT_EQ(alerts.size(), 1u) << "the same message again shows nothing";
  // Showing is decided by the text: a changed message brings up a second alert, and its web link
  // opens.
  settings().set("ad_msg", "New sale");
  settings().set("ad_url", "https://example.org/sale");
  ads.showAdMsg();
  ASSERT_EQ(alerts.size(), 2u);
  alerts[1].done({.index = 1});
  EXPECT_EQ(links, std::vector<std::string>{"https://example.org/sale"});
}

}  // namespace
