// The game-network start from the main menu against a cloud-save service on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "app_layers.h"
#include "core/cfg.h"
#include "toolkit/layout_dialog.h"
#include "toolkit/mgr_popup.h"
#include "toolkit/tui_button.h"
#include "core/mgr_plugin.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"
#include "platform/core/engine.h"
#include "platform/core/script_driver.h"
#include "platform/native/game_network.h"
#include "platform/native/native.h"
#include "platform/native/system_ui.h"
#include "platform/net/http.h"
#include "support/cloud_server.h"
#include "support/test_app.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

class GameNetworkRoad : public ::testing::Test {
 protected:
  GameNetworkRoad()
      : app({.firstScene = "scn_mainmenu",
             .before =
                 [](qm::Engine& engine, const TempDir& dir) {
                   for (const char* name : {"scn_opening", "scn_dungeon"})
                     engine.scenes().registerScene(name, [] { return std::make_unique<qm::Scene>(); });
                   dir.write("documents/settings.jsn", json{{"opening", true}, {"role.coins", 5}}.dump());
                 },
             .layers = registerLayers}),
        driver(app.engine()) {
    tinyutils::setCloudClock([] { return 5000.0; });
    cfg::instance().setValue("cloudsave_url", server.url());
    app.engine().step(30);
    player = mgr_plugin::instance().getGCPlayerID();
  }
  ~GameNetworkRoad() override { tinyutils::setCloudClock(nullptr); }

  // Plays through the start choice with the game network, then lets the network answer.
  // `onRequest` runs once the cloud copy has been requested and before its answer is read.
  void signIn(const std::function<void()>& onRequest = {}) {
    ASSERT_TRUE(driver.execute("tap-id btnPlay").starts_with("ok"));
    app.engine().step(30);
    // The dialog's own btnGC, not the menu's leaderboard button of the same id.
    auto login = std::dynamic_pointer_cast<LayoutDialog>(mgr_popup::instance().dialog("pop_login"));
    ASSERT_TRUE(login && login->tui);
    const auto c = login->tui->button("btnGC")->contentBounds().centre();
    app.engine().tap(c.x, c.y);
    for (int i = 0; i < 60 && qm::http::activeCount() == 0; ++i) app.engine().step(1);
    ASSERT_GT(qm::http::activeCount(), 0u) << "the cloud copy is requested";
    if (onRequest) onRequest();
    // The answer comes from a real server: wait on real time, generous for a busy machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (scene() == "scn_mainmenu" && std::chrono::steady_clock::now() < deadline) {
      qm::http::poll(5);
      app.engine().step(1);
    }
    app.engine().step(30);
    while (qm::http::activeCount() > 0 && std::chrono::steady_clock::now() < deadline)
      qm::http::poll(5);
  }
  std::string scene() const { return app.engine().scenes().currentSceneName(); }
  double localCounter() { return mgr_settings::instance().getInt("sync_ver"); }

  CloudServer server;
  TestApp app;
  qm::ScriptDriver driver;
  std::string player;
};

TEST_F(GameNetworkRoad, NewerCloudCopyIsAdoptedWithItsOwnPlayerId) {
  ASSERT_FALSE(player.empty()) << "the desktop game network is signed in";
  server.stored[player] = mgr_settings::encode(
      {{"sync_ver", localCounter() + 2}, {"opening", true}, {"role.coins", 999}, {"gameCenterID", "cloud-id"}});
  signIn();
  EXPECT_EQ(scene(), "scn_dungeon");
  EXPECT_EQ(cfg::instance().guest, false);
  EXPECT_EQ(mgr_settings::instance().getInt("role.coins"), 999);
  EXPECT_EQ(mgr_settings::instance().getStr("gameCenterID"), "cloud-id");
  EXPECT_FALSE(qm::native<qm::SystemUi>().activityIndicator());
  EXPECT_EQ(server.uploadCount(), 0u);
}

TEST_F(GameNetworkRoad, CopyOnlyOneAheadLosesToTheSaveOfThePlayerId) {
  server.stored[player] = mgr_settings::encode({{"sync_ver", localCounter() + 1}, {"role.coins", 999}});
  signIn();
  EXPECT_EQ(scene(), "scn_dungeon");
  EXPECT_EQ(mgr_settings::instance().getInt("role.coins"), 5);
  EXPECT_EQ(mgr_settings::instance().getStr("gameCenterID"), player);
}

TEST_F(GameNetworkRoad, MissingCopyUploadsTheLocalOne) {
  signIn();
  EXPECT_EQ(scene(), "scn_dungeon");
  ASSERT_EQ(server.uploadCount(), 1u);
  EXPECT_EQ(json::parse(server.uploads[0].body)["gameCenterID"], player);
}

TEST_F(GameNetworkRoad, NetworkErrorNeverWritesOverTheCloudCopy) {
  // The download goes to a closed port; an upload after it would reach the live service.
  cfg::instance().setValue("cloudsave_url", "http://127.0.0.1:1");
  signIn([this] { cfg::instance().setValue("cloudsave_url", server.url()); });
  EXPECT_EQ(scene(), "scn_dungeon") << "the player goes on with the local store";
  EXPECT_EQ(server.uploadCount(), 0u);
  EXPECT_EQ(mgr_settings::instance().getInt("role.coins"), 5);
}

TEST_F(GameNetworkRoad, DeeplyNestedCopyIsRefusedAndTheGameGoesOn) {
  const int depth = 1'000'000;
  server.stored[player] = R"({"sync_ver": 99999, "role.coins": 999, "deep": )" +
                          std::string(depth, '[') + std::string(depth, ']') + "}";
  signIn();
  EXPECT_EQ(scene(), "scn_dungeon") << "the player goes on with the local store";
  EXPECT_EQ(mgr_settings::instance().getInt("role.coins"), 5);
  const json saved = mgr_settings::decodeContent(app.dir().read("documents/settings.jsn"));
  EXPECT_EQ(saved.value("role.coins", 0), 5);
  EXPECT_FALSE(saved.contains("deep"));
}

// The copy taken when a battle ends goes under the id that the next game-network start asks
// for; before the player has chosen, the player counts as not a guest; a guest uploads nothing.
TEST_F(GameNetworkRoad, BattleEndUploadsWhereTheNextStartLooks) {
  struct Case {
    const char* dialog;
    std::optional<bool> guest;
    bool uploads;
  };
  double clock = 10000;
  tinyutils::setCloudClock([&] { return clock; });
  for (const Case& c : {Case{"pop_victory", false, true}, Case{"pop_defeated", false, true},
                        Case{"pop_victory", std::nullopt, true}, Case{"pop_defeated", true, false}}) {
    SCOPED_TRACE(std::string(c.dialog) + " guest " + (c.guest ? (*c.guest ? "yes" : "no") : "unset"));
    clock += 60;
    const std::size_t before = server.uploadCount();
    cfg::instance().guest = c.guest;
    mgr_popup::instance().show(c.dialog, dialogOptions("fade", json::object()));
    app.engine().step(40);
    ASSERT_TRUE(mgr_popup::instance().dialog(c.dialog)) << "the dialog opened";
    if (c.uploads) {
      ASSERT_TRUE(pump([&] { return server.uploadCount() == before + 1; }));
      EXPECT_EQ(server.uploads.back().gcid, player);
    } else {
      for (int i = 0; i < 20; ++i) qm::http::poll(5);
      EXPECT_EQ(server.uploadCount(), before);
    }
    if (auto d = mgr_popup::instance().dialog(c.dialog)) mgr_popup::instance().hide(*d);
    app.engine().step(60);
  }
  // The next start downloads under the same id and finds the copy.
  ASSERT_GT(server.uploadCount(), 0u);
  cfg::instance().guest.reset();
  signIn();
  ASSERT_FALSE(server.downloadIds.empty());
  EXPECT_EQ(server.downloadIds.back(), player);
  EXPECT_TRUE(server.stored.count(player));
}

}  // namespace
