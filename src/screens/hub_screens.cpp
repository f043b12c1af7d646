/*
 * Registers five scenes with the engine and three dialogs with the popup registry, each under its
 * class's own NAME. What is stored is a factory, so no screen is built here.
 */
#include "screens/hub_screens.h"

#include <memory>

#include "platform/core/engine.h"
#include "screens/pop_equipupgrade.h"
#include "screens/pop_manual_monster.h"
#include "screens/pop_settings.h"
#include "screens/scn_achievement.h"
#include "screens/scn_equipment.h"
#include "screens/scn_manual.h"
#include "screens/scn_shop.h"
#include "screens/scn_spell.h"

namespace {
// S needs a static NAME and a default constructor; a scene is handed over with sole ownership, a
// dialog with shared ownership.
template <class S>
void scene(qm::Engine& engine) {
  engine.scenes().registerScene(S::NAME, [] { return std::make_unique<S>(); });
}
template <class D>
void dialog() {
  registerDialog(D::NAME, [] { return std::make_shared<D>(); });
}
}  // namespace

void addHubScreens(qm::Engine& engine) {
  scene<scn_achievement>(engine);
  scene<scn_equipment>(engine);
  scene<scn_manual>(engine);
  scene<scn_shop>(engine);
  scene<scn_spell>(engine);
  dialog<pop_equipupgrade>();
  dialog<pop_manual_monster>();
  dialog<pop_settings>();
}
