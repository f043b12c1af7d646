#pragma once

// What every layer adds to start-up: its managers (into their slots of App's order) and its
// scenes. Shared by the game's main and the scenario tests, so both start the same game.
// Each layer adds its lines here, in layer order.

#include "battle/pop_paused.h"
#include "common/app.h"
#include "common/toolkit_setup.h"
#include "game/game_setup.h"
#include "platform/core/engine.h"
#include "screens/screens_setup.h"

inline void registerLayers(qm::Engine& engine, App::Options& options) {
  addToolkitManagers(options);
  addGameManagers(options);
  registerBattleDialogs();
  addMainRoad(engine, options);
}
