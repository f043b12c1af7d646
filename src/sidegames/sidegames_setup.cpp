/*
 * Enters the side area's scenes and dialogs under the names used to open them. Each entry is a
 * factory, so registering builds nothing; a scene factory returns sole ownership, a dialog factory
 * a shared pointer.
 */
#include "sidegames/sidegames_setup.h"

#include "toolkit/mgr_popup.h"
#include "sidegames/pop_flappybird.h"
#include "sidegames/pop_ti_hole_gameover.h"
#include "sidegames/pop_tribute.h"
#include "sidegames/scn_ti.h"
#include "sidegames/scn_ti_game_pop.h"

void registerSideGames(qm::Engine& engine) {
  auto& scenes = engine.scenes();
  scenes.registerScene("scn_ti", [] { return std::make_unique<scn_ti>(); });
  scenes.registerScene("scn_ti_game_pop", [] { return std::make_unique<scn_ti_game_pop>(); });
  registerDialog("pop_ti_hole_gameover", [] { return std::make_shared<pop_ti_hole_gameover>(); });
  pop_flappybird::registerDialog();
  registerDialog("pop_tribute", [] { return std::make_shared<pop_tribute>(); });
}
