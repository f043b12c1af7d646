#pragma once

// What every layer adds to start-up: its managers (into their slots of App's order) and its
// scenes. Shared by the game's main and the scenario tests, so both start the same game.
// Each layer adds its lines here, in layer order.

#include "common/app.h"
#include "common/splash_placeholder.h"
#include "common/toolkit_setup.h"
#include "game/mgr_game.h"
#include "game/pop_inventroy.h"
#include "platform/core/engine.h"

inline void registerLayers(qm::Engine& engine, App::Options& options) {
  addToolkitManagers(options);
  // Game model: the data tables, the hero's rules, the item view and the bag, level-up and
  // talk dialogs.
  options.managers.push_back({"mgr_game", {.create = [](App&) {
                                             auto game = std::make_shared<mgr_game>();
                                             mgr_game::bind(game.get());
                                             return std::shared_ptr<void>(game);
                                           },
                                           .init = [](App&) { mgr_game::instance().init(); }}});
  pop_inventroy::registerDialog();
  // Until the main road's splash exists, a minimal one that draws the game's name.
  if (!engine.scenes().hasScene("scn_splash"))
    engine.scenes().registerScene("scn_splash", [] { return std::make_unique<SplashPlaceholder>(); });
}
