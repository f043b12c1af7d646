/*
 * Drives tinyutils::uploadSettings and downloadSettings against a CloudServer object held by the
 * test, with the throttle's clock replaced so it can be stepped by hand. Settings go from
 * mgr_settings through saveToTemp to an upload, and come back as a file in the temporary directory
 * that loadFromTemp then adopts or refuses. Requests finish while the test pumps, so results are
 * checked only after a callback or a server-side count has been waited for. The cloud clock, the
 * temporary base directory and SDL's log function are process-wide, so tests that replace them put
 * them back.
 */
#include <SDL.h>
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

// Members are destroyed in reverse order, so the services go before the server whose address they
// were configured with.
struct CloudFixture : ::testing::Test {
  CloudServer server;
  double clock = 1000;
  std::unique_ptr<CoreServices> core;
  void SetUp() override {
    core = std::make_unique<CoreServices>(CoreServices::Options{
        .cfgOverrides = {{"cloudsave_url", server.url()}, {"cloudsave_password", "pw6chr"}}});
    // Sends settings.jsn into this core's own directory, where the tests look for it through
    // core->temporary().
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, core->temporary());
    tinyutils::setCloudClock([this] { return clock; });
  }
  void TearDown() override {
    // The installed lambda holds `this`, so it has to be dropped before the fixture is destroyed.
    tinyutils::setCloudClock({});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, {});
  }
};

TEST_F(CloudFixture, UploadSendsThePlainCopyAndIsThrottledFromTheLastIssue) {
  mgr_settings::instance().set("text", "a, b");
  mgr_settings::instance().saveToTemp();
  std::vector<std::string> answers;
  auto answer = [&](const std::string& a) { answers.push_back(a); };
  // A value of false is an immediate refusal, and the callback does not run for it. An empty
  // optional means the request was issued and its outcome arrives later through the callback.
  EXPECT_EQ(tinyutils::uploadSettings("1207", "", answer), false) << "an empty player id";
  EXPECT_FALSE(tinyutils::uploadSettings("1207", "player&x=1", answer).has_value());
  ASSERT_TRUE(pump([&] { return answers.size() == 1; }));
  ASSERT_EQ(server.uploads.size(), 1u);
  // The id contains & and =, so joining it unescaped into a query would split it into two
  // parameters.
  EXPECT_EQ(server.uploads[0].gcid, "player&x=1") << "ids travel as one value each";
  EXPECT_EQ(server.uploads[0].filename, "settings.jsn");
  EXPECT_EQ(json::parse(server.uploads[0].body)["text"], "a, b");

  // At 1029 only 29 s have passed since the upload at 1000, so this call sends nothing.
  clock += 29;
  (void)tinyutils::uploadSettings("1207", "player&x=1", answer);
  // At 1030 the full 30 s are over and the limit itself is enough. The refused call at 1029 must
  // not have restarted the wait, or this one would be refused too.
  clock += 1;  // 30 s after the first
  (void)tinyutils::uploadSettings("1207", "player&x=1", answer);
  ASSERT_TRUE(pump([&] { return answers.size() == 2; }));
  EXPECT_EQ(server.uploads.size(), 2u);
}

TEST_F(CloudFixture, DownloadStoresTheCopyOr404Reports) {
  // `received` starts as true so that the false checked below can only have come from the
  // callback.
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
  // An empty first id is refused on the spot, so the empty callback is enough here.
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
  // The clock still reads 1000. Had the suspend without a player id counted as an issue, the
  // throttle would hold this one back.
  app.app().onSystem(qm::AppEvent::Suspend);
  ASSERT_TRUE(pump([&] { return server.uploads.size() == 1; }));
  EXPECT_EQ(server.uploads[0].appid, cfg::instance().getStr("productid"));
  mgr_settings::instance().set("coins", 77);
  clock += 10;
  app.app().onSystem(qm::AppEvent::Suspend);
  // A throttled upload gives nothing to wait for, so twenty polls give a wrongly issued request
  // time to reach the server.
  for (int i = 0; i < 20; ++i) qm::http::poll(5);
  EXPECT_EQ(server.uploads.size(), 1u);
  // The throttle covers only the sending: the file on disk already holds the newest value.
  EXPECT_EQ(json::parse(app.dir().read("tmp/settings.jsn"))["coins"], 77);
  // The clock lambda refers to a local variable, so it must not stay installed after the test
  // returns.
  tinyutils::setCloudClock({});
}

TEST_F(CloudFixture, AnErrorAnswerIsNotReceivedAndLeavesTheLocalStore) {
  mgr_settings::instance().set("coins", 5);
  // The redirect status 302 is treated like the server and permission errors: whatever came with
  // it is not a copy.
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
  // The second device reads from its own directory, so loadFromTemp cannot pick up the file the
  // first one saved. Only the download can supply it.
  qm::files::setBaseDir(qm::files::BaseDir::Temporary, other.temporary());
  bool done = false, received = false;
  (void)tinyutils::downloadSettings("1207", "p7", [&](bool r, const qm::http::Event*) { done = true, received = r; });
  ASSERT_TRUE(pump([&] { return done; }));
  ASSERT_TRUE(received);
  mgr_settings::instance().loadFromTemp();
  EXPECT_EQ(mgr_settings::instance().getStr("text"), "one, two,three");
  EXPECT_EQ(mgr_settings::instance().getInt("coins"), 42);
  // The services now running were created as "second-device", yet the key is the first device's,
  // because the downloaded record replaces the local one instead of being merged key by key.
  EXPECT_EQ(mgr_settings::instance().getStr("key"), "test-device") << "adopted whole";
  EXPECT_EQ(other.console().find("p7"), std::string::npos) << "ids are not logged";
}

// A copy that nests far deeper than any store is refused at the decoding; the local store stays.
TEST_F(CloudFixture, DeeplyNestedCopyIsRefusedAndTheLocalStoreStays) {
  mgr_settings::instance().set("coins", 5);
  const int depth = 1'000'000;  // 2 MB: within the copy's size limit
  server.stored["p1"] = R"({"sync_ver": 99999, "coins": 999, "deep": )" + std::string(depth, '[') +
                        std::string(depth, ']') + "}";
  bool done = false, received = false;
  (void)tinyutils::downloadSettings("1207", "p1", [&](bool r, const qm::http::Event*) { done = true, received = r; });
  ASSERT_TRUE(pump([&] { return done; }));
  // The transfer itself succeeds, as the nesting is not judged on arrival. The refusal comes in
  // loadFromTemp.
  ASSERT_TRUE(received);
  mgr_settings::instance().loadFromTemp();
  EXPECT_EQ(mgr_settings::instance().getInt("coins"), 5);
  EXPECT_FALSE(mgr_settings::instance().get("deep").is_structured());
  // The refused file is gone as well, so a later load does not meet it again.
  EXPECT_FALSE(std::filesystem::exists(core->temporary() / "settings.jsn"));
}

// The download stops reading once the answer passes the copy's size limit.
TEST_F(CloudFixture, OversizedAnswerStopsArrivingAndIsNotReceived) {
  // The padding alone is 1024 bytes over the limit, so the wrapping JSON does not matter to the
  // outcome.
  server.stored["p1"] = R"({"sync_ver": 99999, "pad": ")" +
                        std::string(mgr_settings::kMaxCloudCopyBytes + 1024, 'x') + "\"}";
  bool done = false, received = true;
  std::string why;
  (void)tinyutils::downloadSettings("1207", "p1", [&](bool r, const qm::http::Event* e) {
    done = true, received = r, why = e ? e->errorText : "";
  });
  ASSERT_TRUE(pump([&] { return done; }));
  EXPECT_FALSE(received);
  EXPECT_NE(why.find("larger than"), std::string::npos) << why;
  // Stopping midway must not leave a partial file that loadFromTemp could find.
  EXPECT_FALSE(std::filesystem::exists(core->temporary() / "settings.jsn"));
}

// No line on any path (the console, both log files, the engine's warnings) carries the download
// password or the player id: a refused address, a failed request, a refused redirect.
TEST(Cloud, NoLogLineCarriesThePasswordOrThePlayerId) {
  CloudServer server;
  std::string sdl;
  SDL_LogOutputFunction oldFn = nullptr;
  void* oldData = nullptr;
  SDL_LogGetOutputFunction(&oldFn, &oldData);
  // SDL takes a plain function pointer, so the lambda captures nothing and reaches the string
  // through the user data argument.
  SDL_LogSetOutputFunction(
      [](void* out, int, SDL_LogPriority, const char* m) { *static_cast<std::string*>(out) += std::string(m) + "\n"; },
      &sdl);
  struct Case {
    std::string base, redirect, expect;
  };
  // The three ways to fail are a scheme refused before sending, a port where the connection fails,
  // and a redirect whose target itself carries the password and the id, so quoting that target in
  // a message would leak both.
  const Case cases[] = {
      {"ftp://127.0.0.1:" + server.url().substr(server.url().rfind(':') + 1), "", "only http and https"},
      {"http://127.0.0.1:1", "", "request"},
      {server.url(), "ftp://127.0.0.1/x?pswd=pw6chr&gcid=secret-player", "request"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    // All the debug and error switches are on, so that every place a line could go is in use.
    CoreServices core(CoreServices::Options{
        .cfgOverrides = {{"cloudsave_url", c.base}, {"cloudsave_password", "pw6chr"}, {"debug", true},
                         {"debugprint", true}, {"debuglog", true}, {"errorprint", true}, {"errorlog", true}}});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, core.temporary());
    tinyutils::setCloudClock([] { return 5000.0; });
    server.redirectTo = c.redirect;
    sdl.clear();
    mgr_settings::instance().saveToTemp();
    bool uploaded = false, downloaded = false;
    (void)tinyutils::uploadSettings("1207", "secret-player", [&](const std::string&) { uploaded = true; });
    (void)tinyutils::downloadSettings("1207", "secret-player", [&](bool, const qm::http::Event*) { downloaded = true; });
    // `uploaded` is not waited for, since the upload fails as well. A count of zero active
    // requests shows that both have ended.
    ASSERT_TRUE(pump([&] { return downloaded && qm::http::activeCount() == 0; }));
    const std::string all = sdl + core.console() + core.dir().read("documents/debug.log") +
                            core.dir().read("documents/error.log");
    // Without this check the two below would also pass if nothing had been logged at all.
    EXPECT_NE(sdl.find(c.expect), std::string::npos) << sdl;
    EXPECT_EQ(all.find("pw6chr"), std::string::npos) << all;
    EXPECT_EQ(all.find("secret-player"), std::string::npos) << all;
    tinyutils::setCloudClock({});
    qm::files::setBaseDir(qm::files::BaseDir::Temporary, {});
  }
  // `sdl` is a local string, so SDL must stop writing to it before the test returns.
  SDL_LogSetOutputFunction(oldFn, oldData);
}

// The default options set no service address, so both calls answer false at once and no request is
// made.
TEST(Cloud, NoServiceAddressSendsNothing) {
  CoreServices core;
  tinyutils::setCloudClock([] { return 5000.0; });
  EXPECT_EQ(tinyutils::uploadSettings("1207", "p"), false);
  EXPECT_EQ(tinyutils::downloadSettings("1207", "p", {}), false);
  tinyutils::setCloudClock({});
}

}  // namespace
