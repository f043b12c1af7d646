/*
 * Picks the scene that follows a battle from the saved last dungeon, and passes the cloud upload
 * on to the app when one is bound.
 */
#include "battle/battle_exit.h"

#include "core/app.h"
#include "core/mgr_settings.h"
#include "platform/core/engine.h"

void leaveBattle() {
  auto& settings = mgr_settings::instance();
  auto lastDungeon = static_cast<int>(settings.getInt("last.dungeon"));
  auto& scenes = qm::Engine::current().scenes();
  // Only 11 leads to scn_ti; other numbers travel along as popIdx.
  if (lastDungeon == 11)
    scenes.gotoScene("scn_ti", {.effect = "crossFade", .time = 400});
  else
    scenes.gotoScene("scn_dungeon",
                     {.effect = "crossFade", .time = 400, .params = {{"popIdx", lastDungeon}}});
}

void uploadCloudCopyUnlessGuest() {
  if (App::bound()) App::instance().uploadCloudCopy();
}
