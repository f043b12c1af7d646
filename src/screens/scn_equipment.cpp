/*
 * Fills the equipment screen and keeps it current: onLayout builds an EquipmentView on the loaded
 * layout, and later refreshes go through update(), which redraws the view and the coin display. A
 * slot button leads to the upgrade popup through openUpgradeFor, which the shop screen calls as
 * well. When an overlay ends, the screen refreshes, since an upgrade may have changed what it
 * shows.
 */
#include "screens/scn_equipment.h"

#include "game/mgr_game.h"
#include "screens/hub_common.h"

// The caller tries this first and goes on to its own ids on false. "btnArmor" opens the popup with
// {"equip": "armor"}.
bool openUpgradeFor(const std::string& id) {
  static const std::pair<const char*, const char*> slots[] = {
      {"btnWeapon", "weapon"}, {"btnShield", "shield"}, {"btnJewel", "jewel"},
      {"btnArmor", "armor"},   {"btnShoes", "shoes"}};
  for (const auto& [button, slot] : slots) {
    if (id != button) continue;
    mgr_popup::instance().show("pop_equipupgrade", dialogOptions("fade", {{"equip", slot}}));
    return true;
  }
  return false;
}

void scn_equipment::onLayout(const qm::SceneEvent&) {
  if (!tui) return;
  equipment = std::make_unique<EquipmentView>(tui);
  if (auto hud = tui->node("layerCoinsHud")) mgr_game::instance().updateCoinsHud(*hud, true);
  hs::show(tui, "layerItemProperty", false);
  update();
}

void scn_equipment::update() {
  if (equipment) equipment->update();
  if (auto hud = tui ? tui->node("layerCoinsHud") : nullptr) mgr_game::instance().updateCoinsHud(*hud, false);
}

void scn_equipment::onButton(const std::string& id, const TuiEvent&) {
  if (openUpgradeFor(id)) return;
  if (id == "btnBack") {
    hs::click();
    hs::gotoScene("scn_dungeon");
  } else if (id == "btnAddCoins") {
    hs::click();
    hs::gotoScene("scn_shop", {{"coins", true}});
  } else if (id == "btnClose" || id == "btnCloseItemProperty") {
    hs::click();
    hs::show(tui, "layerItemProperty", false);
    update();
  }
}

bool scn_equipment::onEvent(const qm::SceneEvent& e) {
  auto o = OverlayEvent::from(e);
  if (o && o->name == "overlayEnded") {
    update();
    return true;
  }
  return false;
}

// The view was built on the layout, so it goes before the base class tears the scene down.
void scn_equipment::onDestroy(const qm::SceneEvent& e) {
  equipment.reset();
  LayoutScene::onDestroy(e);
}
