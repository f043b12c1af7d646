// The game-network start from the main menu against a cloud-save service on 127.0.0.1.
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "app_layers.h"
#include "core/cfg.h"
#include "toolkit/layout_dialog.h"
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
#include "support/test_app.h"

namespace {

using namespace std::chrono_literals;
using json = nlohmann::json;

class CloudServer {
 public:
  CloudServer() {
    server_.Post("/cloud/sync.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      uploads.push_back(req.body);
      res.set_content("ok", "text/plain");
    });
    server_.Post("/cloud/get.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      auto it = stored.find(req.get_param_value("gcid"));
      if (it == stored.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/json");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~CloudServer() {
    server_.stop();
    thread_.join();
  }
  [[nodiscard]] std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::size_t uploadCount() {
    std::lock_guard lock(mutex_);
    return uploads.size();
  }
  std::vector<std::string> uploads;
  std::map<std::string, std::string> stored;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  int port_ = 0;
};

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
  EXPECT_EQ(json::parse(server.uploads[0])["gameCenterID"], player);
}

TEST_F(GameNetworkRoad, NetworkErrorNeverWritesOverTheCloudCopy) {
  // The download goes to a closed port; an upload after it would reach the live service.
  cfg::instance().setValue("cloudsave_url", "http://127.0.0.1:1");
  signIn([this] { cfg::instance().setValue("cloudsave_url", server.url()); });
  EXPECT_EQ(scene(), "scn_dungeon") << "the player goes on with the local store";
  EXPECT_EQ(server.uploadCount(), 0u);
  EXPECT_EQ(mgr_settings::instance().getInt("role.coins"), 5);
}

}  // namespace
