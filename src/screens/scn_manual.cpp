/*
 * Shows the coin display if the layout has one, opens the monster manual as a popup and leads back
 * to the hub.
 */
#include "screens/scn_manual.h"

#include "game/mgr_game.h"
#include "screens/hub_common.h"

void scn_manual::onLayout(const qm::SceneEvent&) {
  if (auto hud = tui ? tui->node("layerCoinsHud") : nullptr) mgr_game::instance().updateCoinsHud(*hud, true);
}

void scn_manual::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnMonster")
    mgr_popup::instance().show("pop_manual_monster", dialogOptions("fade"));
  else if (id == "btnBack")
    hs::gotoScene("scn_dungeon");
}
