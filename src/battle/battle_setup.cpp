/*
 * Groups the battle scene and victory dialog registrations; options stays untouched.
 */
#include "battle/battle_setup.h"

#include "battle/pop_victory.h"
#include "battle/scn_game.h"

void registerBattleLayer(qm::Engine& engine, App::Options&) {
  registerBattleScene(engine);
  registerVictoryDialog();
}
