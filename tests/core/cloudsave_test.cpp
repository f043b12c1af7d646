#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "core/tinyutils.h"
#include "platform/files/files.h"
#include "platform/net/http.h"
#include "support/cloud_server.h"
#include "support/test_app.h"
#include "core/cfg.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

struct CloudFixture : ::testing::Test {
  CloudServer server;
  double clock = 1000;
  std::unique_ptr<CoreServices> core;
  void SetUp() override {
    core = std::make_unique<CoreServices>(CoreServices::Options{
        .cfgOverrides = {{"cloudsave_url", server.url()}, {"cloudsave_password", "pw6chr"}}});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, core->temporary());
    tinyutils::setCloudClock([this] { return clock; });
  }
  void TearDown() override {
    tinyutils::setCloudClock({});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, {});
  }
};

TEST_F(CloudFixture, UploadSendsThePlainCopyAndIsThrottledFromTheLastIssue) {
  mgr_settings::instance().set("text", "a, b");
  mgr_settings::instance().saveToTemp();
  std::vector<std::string> answers;
  auto answer = [&](const std::string& a) { answers.push_back(a); };
  EXPECT_EQ(tinyutils::uploadSettings("1207", "", answer), false) << "an empty player id";
  EXPECT_FALSE(tinyutils::uploadSettings("1207", "player&x=1", answer).has_value());
  ASSERT_TRUE(pump([&] { return answers.size() == 1; }));
  ASSERT_EQ(server.uploads.size(), 1u);
  EXPECT_EQ(server.uploads[0].gcid, "player&x=1") << "ids travel as one value each";
  EXPECT_EQ(server.uploads[0].filename, "settings.jsn");
  EXPECT_EQ(json::parse(server.uploads[0].body)["text"], "a, b");

  clock += 29;
  (void)tinyutils::uploadSettings("1207", "player&x=1", answer);
  clock += 1;  // 30 s after the first
  (void)tinyutils::uploadSettings("1207", "player&x=1", answer);
  ASSERT_TRUE(pump([&] { return answers.size() == 2; }));
  EXPECT_EQ(server.uploads.size(), 2u);
}

TEST_F(CloudFixture, DownloadStoresTheCopyOr404Reports) {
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
  app.app().onSystem(qm::AppEvent::Suspend);  // no player id yet: nothing sent
  app.app().gcPlayerId = [] { return std::string("p9"); };
  app.app().onSystem(qm::AppEvent::Suspend);
  ASSERT_TRUE(pump([&] { return server.uploads.size() == 1; }));
  EXPECT_EQ(server.uploads[0].appid, cfg::instance().getStr("productid"));
  mgr_settings::instance().set("coins", 77);
  clock += 10;
  app.app().onSystem(qm::AppEvent::Suspend);
  for (int i = 0; i < 20; ++i) qm::http::poll(5);
  EXPECT_EQ(server.uploads.size(), 1u);
  EXPECT_EQ(json::parse(app.dir().read("tmp/settings.jsn"))["coins"], 77);
  tinyutils::setCloudClock({});
}

TEST_F(CloudFixture, AnErrorAnswerIsNotReceivedAndLeavesTheLocalStore) {
  mgr_settings::instance().set("coins", 5);
  for (int status : {500, 403, 302}) {
    server.failWith = status;
    bool done = false, received = true;
    (void)tinyutils::downloadSettings("1207", "p1", [&](bool r, const qm::http::Event*) { done = true, received = r; });
    ASSERT_TRUE(pump([&] { return done; }));
    EXPECT_FALSE(received) << status;
    mgr_settings::instance().loadFromTemp();  // a careless caller adopts nothing either
    EXPECT_EQ(mgr_settings::instance().getInt("coins"), 5) << status;
  }
}

TEST_F(CloudFixture, ACopyRoundTripsThroughTheServiceUnchanged) {
  mgr_settings::instance().set("text", "one, two,three");
  for (int i = 0; i < 3; ++i) mgr_settings::instance().set("coins", 40 + i);
  mgr_settings::instance().saveToTemp();
  bool answered = false;
  (void)tinyutils::uploadSettings("1207", "p7", [&](const std::string&) { answered = true; });
  ASSERT_TRUE(pump([&] { return answered; }));

  CoreServices other(CoreServices::Options{.deviceId = "second-device",
                                           .cfgOverrides = {{"cloudsave_url", server.url()}}});
  qm::files::setBaseDir(qm::files::BaseDir::Temporary, other.temporary());
  bool done = false, received = false;
  (void)tinyutils::downloadSettings("1207", "p7", [&](bool r, const qm::http::Event*) { done = true, received = r; });
  ASSERT_TRUE(pump([&] { return done; }));
  ASSERT_TRUE(received);
  mgr_settings::instance().loadFromTemp();
  EXPECT_EQ(mgr_settings::instance().getStr("text"), "one, two,three");
  EXPECT_EQ(mgr_settings::instance().getInt("coins"), 42);
  EXPECT_EQ(mgr_settings::instance().getStr("key"), "test-device") << "adopted whole";
  EXPECT_EQ(other.console().find("p7"), std::string::npos) << "ids are not logged";
}

TEST(Cloud, NoServiceAddressSendsNothing) {
  CoreServices core;
  tinyutils::setCloudClock([] { return 5000.0; });
  EXPECT_EQ(tinyutils::uploadSettings("1207", "p"), false);
  EXPECT_EQ(tinyutils::downloadSettings("1207", "p", {}), false);
  tinyutils::setCloudClock({});
}

}  // namespace
