/*
 * Queues the game model as a manager whose create step binds the instance that its init step then
 * uses.
 */
#include "game/game_setup.h"

#include <memory>

#include "game/mgr_game.h"
#include "game/pop_inventroy.h"

void addGameManagers(App::Options& options) {
  options.managers.push_back({"mgr_game", {.create = [](App&) {
                                             auto game = std::make_shared<mgr_game>();
                                             mgr_game::bind(game.get());
                                             // Held as shared_ptr<void>, the model is still
                                             // destroyed as a mgr_game.
                                             return std::shared_ptr<void>(game);
                                           },
                                           .init = [](App&) { mgr_game::instance().init(); }}});
  pop_inventroy::registerDialog();
}
