#pragma once

// What every layer adds to start-up: its managers (into their slots of App's order) and its
// scenes. Shared by the game's main and the scenario tests, so both start the same game.
// Each layer adds its lines here, in layer order.

#include "battle/battle_setup.h"
#include "battle/pop_paused.h"
#include "core/app.h"
#include "core/cfg.h"
#include "core/mgr_plugin.h"
#include "toolkit/toolkit_setup.h"
#include "game/game_setup.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "screens/hub_screens.h"
#include "screens/pop_console.h"
#include "screens/pop_craft.h"
#include "screens/screens_setup.h"
#include "sidegames/sidegames_setup.h"
#include "social/social_setup.h"

inline void registerLayers(qm::Engine& engine, App::Options& options) {
  addToolkitManagers(options);
  addGameManagers(options);
  // Native services bridge: the player id of the cloud copy, the video tip, the survival board.
  addPluginManager(options, [](const std::string& key) {
    if (mgr_game::bound()) mgr_game::instance().showtip(key);
  });
  pop_defeated::onSurvivalScore = [](int best) {
    if (mgr_plugin::bound() && cfg::bound())
      mgr_plugin::instance().setGCScore(cfg::instance().getStr("gamecenter_leadboard"), best);
  };
  registerBattleDialogs();
  registerBattleLayer(engine, options);
  addMainRoad(engine, options);
  addSocialManagers(options);
  // The screens the dungeon hub opens.
  addHubScreens(engine);
  pop_console::registerDialog();
  registerCraftDialog();
  registerSideGames(engine);
}
