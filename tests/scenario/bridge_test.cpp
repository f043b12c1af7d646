// The native services bridge in the real game: the install's id is the player id of the cloud
// copy, so a suspend sends the copy under it.
#include <gtest/gtest.h>

#include "app_layers.h"
#include "core/mgr_plugin.h"
#include "core/tinyutils.h"
#include "support/cloud_server.h"
#include "support/test_app.h"

namespace {

TEST(Bridge, SuspendUploadsUnderTheInstallsPlayerIdAndRewardsArrive) {
  CloudServer server;
  TestApp app({.layers = registerLayers});
  tinyutils::setCloudClock([] { return 100000.0; });
  ASSERT_TRUE(mgr_plugin::bound());
  cfg::instance().setValue("cloudsave_url", server.url());
  const std::string id = mgr_plugin::instance().getGCPlayerID();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(app.app().gcPlayerId(), id);

  app.app().onSystem(qm::AppEvent::Suspend);
  ASSERT_TRUE(pump([&] { return server.uploads.size() == 1; }));
  EXPECT_EQ(server.uploads[0].gcid, id);

  int rewards = 0;
  mgr_plugin::instance().addListener([&](const PluginEvent& e) { rewards += e.action == "earnReward"; });
  mgr_plugin::instance().showADRewarded();
  app.engine().step(10);  // 167 ms of engine time
  EXPECT_EQ(rewards, 1);
  tinyutils::setCloudClock({});
}

}  // namespace
