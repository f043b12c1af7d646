#include "battle/battle_exit.h"

#include "core/cfg.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"
#include "platform/core/engine.h"
#include "platform/native/game_network.h"
#include "platform/native/native.h"

void leaveBattle() {
  auto& settings = mgr_settings::instance();
  auto lastDungeon = static_cast<int>(settings.getInt("last.dungeon"));
  auto& scenes = qm::Engine::current().scenes();
  if (lastDungeon == 11)
    scenes.gotoScene("scn_ti", {.effect = "crossFade", .time = 400});
  else
    scenes.gotoScene("scn_dungeon",
                     {.effect = "crossFade", .time = 400, .params = {{"popIdx", lastDungeon}}});
}

void uploadCloudCopyUnlessGuest() {
  auto& config = cfg::instance();
  if (config.guest.value_or(true)) return;
  auto& settings = mgr_settings::instance();
  settings.saveToTemp();
  (void)tinyutils::uploadSettings(config.getStr("productid"),
                                  qm::native<qm::GameNetwork>().playerId());
}
