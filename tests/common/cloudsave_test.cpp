/*
 * Tests upload and download of the settings copy against a real HTTP server on this machine. The
 * server runs on its own thread and records what it gets, while the test drives the client side by
 * polling, mostly through pump(). Time for the upload limit comes from a clock set by the tests,
 * so 30 seconds pass by adding a number. A call refused for a missing id or address returns false;
 * one that is sent returns no value and answers through the callback.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "common/tinyutils.h"
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "support/test_app.h"
#include "common/cfg.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

// A cloud-save service on 127.0.0.1 that stores one copy per player.
class CloudServer {
 public:
  CloudServer() {
    server_.Post("/cloud/sync.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // The upload is recorded before the answer goes out, so a test that has its answer finds the
      // entry here.
      uploads.push_back({req.get_param_value("appid"), req.get_param_value("gcid"),
                         req.get_header_value("filename"), req.body});
      stored[req.get_param_value("gcid")] = req.body;
      res.set_content("ok", "text/plain");
    });
    server_.Post("/cloud/get.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      passwords.push_back(req.get_param_value("pswd"));
      auto it = stored.find(req.get_param_value("gcid"));
      if (it == stored.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/json");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    // The thread starts after the handlers are registered, and the constructor waits until the
    // server runs, so a test can connect at once.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~CloudServer() {
    // stop() makes the listening thread return; destroying a std::thread that was not joined would
    // end the program.
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  struct Upload {
    std::string appid, gcid, filename, body;
  };
  std::vector<Upload> uploads;
  std::map<std::string, std::string> stored;
  std::vector<std::string> passwords;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
};

// Polls the transfers until `done` or about two seconds.
template <class Pred>
bool pump(Pred done) {
  for (int i = 0; i < 400 && !done(); ++i) qm::http::poll(5);
  return done();
}

struct CloudFixture : ::testing::Test {
  CloudServer server;
  double clock = 1000;
  std::unique_ptr<CoreServices> core;
  void SetUp() override {
    // The address holds a port known only once the server member is built, so the services are
    // created after it.
    core = std::make_unique<CoreServices>(CoreServices::Options{
        .cfgOverrides = {{"cloudsave_url", server.url()}, {"cloudsave_password", "pw6chr"}}});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, core->temporary());
    tinyutils::setCloudClock([this] { return clock; });
  }
  void TearDown() override {
    // The clock function holds this, so it is removed before the fixture is destroyed.
    tinyutils::setCloudClock({});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, {});
  }
};

TEST_F(CloudFixture, UploadSendsThePlainCopyAndIsThrottledFromTheLastIssue) {
  mgr_settings::instance().set("text", "a, b");
  mgr_settings::instance().saveToTemp();
  std::vector<std::string> answers;
  auto answer = [&](const std::string& a) { answers.push_back(a); };
  // The result is an optional: an empty one differs from false, so this proves a refusal and not a
  // pending upload. The refusal does not start the 30 seconds either, as the next call goes out at
  // the same clock time.
  EXPECT_EQ(tinyutils::uploadSettings("1207", "", answer), false) << "an empty player id";
  EXPECT_FALSE(tinyutils::uploadSettings("1207", "player&x=1", answer).has_value());
  ASSERT_TRUE(pump([&] { return answers.size() == 1; }));
  ASSERT_EQ(server.uploads.size(), 1u);
  EXPECT_EQ(server.uploads[0].gcid, "player&x=1") << "ids travel as one value each";
  EXPECT_EQ(server.uploads[0].filename, "settings.jsn");
  EXPECT_EQ(json::parse(server.uploads[0].body)["text"], "a, b");

  // At 1029 the call is held back and at 1030 it goes out. Had the call at 1029 restarted the
  // wait, the one at 1030 would be held back as well.
  clock += 29;
  (void)tinyutils::uploadSettings("1207", "player&x=1", answer);
  clock += 1;  // 30 s after the first
  (void)tinyutils::uploadSettings("1207", "player&x=1", answer);
  ASSERT_TRUE(pump([&] { return answers.size() == 2; }));
  EXPECT_EQ(server.uploads.size(), 2u);
}

TEST_F(CloudFixture, DownloadStoresTheCopyOr404Reports) {
  // received starts as true so that false can only come from the callback.
  bool done = false, received = true;
  long status = 0;
  EXPECT_EQ(tinyutils::downloadSettings("1207", "nobody", [&](bool r, const qm::http::Event* e) {
              done = true, received = r, status = e ? e->status : 0;
            }),
            std::nullopt);
  ASSERT_TRUE(pump([&] { return done; }));
  EXPECT_FALSE(received);
  EXPECT_EQ(status, 404);
  EXPECT_EQ(server.passwords.at(0), "pw6chr");

  server.stored["p1"] = mgr_settings::encode({{"sync_ver", 50}, {"coins", 9}});
  done = false;
  (void)tinyutils::downloadSettings("1207", "p1", [&](bool r, const qm::http::Event*) { done = true, received = r; });
  ASSERT_TRUE(pump([&] { return done; }));
  EXPECT_TRUE(received);
  mgr_settings::instance().loadFromTemp();
  EXPECT_EQ(mgr_settings::instance().getInt("coins"), 9);
  EXPECT_EQ(tinyutils::downloadSettings("", "p1", {}), false);
  EXPECT_EQ(core->console().find("pw6chr"), std::string::npos) << "the password is never logged";
}

TEST(Cloud, TwoSuspendsWithinThirtySecondsUploadOnceButRewriteTheCopy) {
  CloudServer server;
  double clock = 1000;
  TestApp app;
  tinyutils::setCloudClock([&] { return clock; });
  cfg::instance().setValue("cloudsave_url", server.url());
  // This suspend must not use up the 30 seconds, since the next one uploads at the same clock
  // time.
  app.app().onSystem(qm::AppEvent::Suspend);  // no player id yet: nothing sent
  app.app().gcPlayerId = [] { return std::string("p9"); };
  app.app().onSystem(qm::AppEvent::Suspend);
  ASSERT_TRUE(pump([&] { return server.uploads.size() == 1; }));
  EXPECT_EQ(server.uploads[0].appid, cfg::instance().getStr("productid"));
  mgr_settings::instance().set("coins", 77);
  clock += 10;
  app.app().onSystem(qm::AppEvent::Suspend);
  // About 100 ms of polling give a wrong second upload time to show.
  for (int i = 0; i < 20; ++i) qm::http::poll(5);
  EXPECT_EQ(server.uploads.size(), 1u);
  EXPECT_EQ(json::parse(app.dir().read("tmp/settings.jsn"))["coins"], 77);
  tinyutils::setCloudClock({});
}

TEST(Cloud, NoServiceAddressSendsNothing) {
  CoreServices core;
  // 5000 is far more than 30 seconds past the times used above, so the limit is not what holds
  // these calls back.
  tinyutils::setCloudClock([] { return 5000.0; });
  EXPECT_EQ(tinyutils::uploadSettings("1207", "p"), false);
  EXPECT_EQ(tinyutils::downloadSettings("1207", "p", {}), false);
  tinyutils::setCloudClock({});
}

}  // namespace
