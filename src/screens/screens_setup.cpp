/*
 * Fills the engine's scene table and the dialog table with factories, keyed by the names that
 * gotoScreen and showDialog look up. A name has to match its callers' strings exactly, since
 * nothing checks the spelling at compile time.
 */
#include "screens/screens_setup.h"

#include "social/mgr_ads.h"
#include "platform/core/engine.h"
#include "screens/pop_dungeon.h"
#include "screens/scn_dungeon.h"
#include "screens/scn_lang.h"
#include "screens/scn_mainmenu.h"
#include "screens/scn_splash.h"

namespace {

// The factory builds a new S on each call, so S needs a default constructor.
template <class S>
void scene(qm::Engine& engine, const char* name) {
  engine.scenes().registerScene(name, [] { return std::make_unique<S>(); });
}

}  // namespace

void addMainRoad(qm::Engine& engine, App::Options& options) {
  addAdsManager(options);
  scene<scn_splash>(engine, "scn_splash");
  scene<scn_mainmenu>(engine, "scn_mainmenu");
  scene<scn_lang>(engine, "scn_lang");
  scene<scn_opening>(engine, "scn_opening");
  scene<scn_dungeon>(engine, "scn_dungeon");
  registerDialog("pop_login", [] { return std::make_shared<pop_login>(); });
  registerDialog("pop_dungeon", [] { return std::make_shared<pop_dungeon>(); });
  registerDialog("pop_survival", [] { return std::make_shared<pop_survival>(); });
}
