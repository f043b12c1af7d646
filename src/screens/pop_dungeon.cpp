/*
 * Holds two dialogs that lead into "scn_game". The floor chooser reads the cleared flags when it
 * is laid out, draws nine floors from them and passes on the dungeon and the tapped floor. The
 * survival entry shows its counters, spends a key and passes on a survival flag instead. The floor
 * chooser uses dungeonIdx 0 for "no dungeon", and its other methods rely on that.
 */
#include "screens/pop_dungeon.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "core/mgr_plugin.h"
#include "screens/hub_rules.h"
#include "screens/screen_nav.h"

namespace {

void refreshCoins(const TuiNodePtr& tui) {
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) mgr_game::instance().updateCoinsHud(*hud, true);
}

}  // namespace

void pop_dungeon::onLayout(const nlohmann::json& params) {
  if (!tui) return;
  refreshCoins(tui);
  // Reading with a null default lets a missing key fall through the type test without an
  // exception. Only an integer is taken: "3" or 3.5 gives 0.
  dungeonIdx = params.is_object() && params.value("dungeonIdx", nlohmann::json()).is_number_integer()
                   ? params["dungeonIdx"].get<int>()
                   : 0;
  if (!mgr_game::instance().findDungeon(dungeonIdx)) {
    log::error("pop_dungeon: no dungeon", dungeonIdx);
    dungeonIdx = 0;
  }
  if (auto t = tui->label("lblTitle"))
    t->setText(mgr_lang::instance().getString("dungeon." + std::to_string(dungeonIdx) + ".name"));
  // The pointing hand stays hidden until onShow decides whether it is needed.
  if (auto p = tui->tui_all("sprPoint")) p->isVisible = false;
  for (int f = 1; f <= 9; ++f) {
    auto floor = tui->node("layerFloor" + std::to_string(f));
    if (!floor) continue;
    const auto s = hub::floorState(dungeonIdx, f, hub::floorCleared);
    // floorState calls floor 1 open whatever the dungeon, so the second test is what locks it when
    // there is no dungeon.
    const bool open = s.open && dungeonIdx > 0;
    if (auto o = floor->tui_all("sprCheck")) o->isVisible = s.cleared;
    if (auto l = floor->label("lblCaption")) l->setTextParams({f});
    if (auto o = floor->tui_all("layerLock")) o->isVisible = !open;
    if (auto o = floor->tui_all("btnFloor")) o->isVisible = open;
    // With floors 1 to 3 cleared, floors 1 to 4 are open, floor 4 has the focus, and 5 to 9 are
    // locked and dimmed.
    if (auto o = floor->tui_all("layerFocus")) o->isVisible = open && s.focused;
    floor->alpha = open ? 1 : 0.4;
  }
}

// The hint appears only while getTour(2) is false. It moves 20 to the right and back to the x it
// had at the start; the handle is kept so that onHide can stop it.
void pop_dungeon::onShow(const nlohmann::json&) {
  if (!tui || mgr_game::instance().getTour(2)) return;
  auto p = tui->tui_all("sprPoint");
  if (!p) return;
  p->isVisible = true;
  const double x = p->x;
  point_ = transitionSP::to(p, {{.time = 200, .x = x + 20}, {.time = 200, .x = x}}, {}, true);
}

void pop_dungeon::onHide() { transitionSP::cancel(point_); }

void pop_dungeon::onButton(const std::string& id, const TuiEvent& e) {
  playSfx("click");
  if (id == "btnBack") {
    close(nullptr, "fade", 300);
  } else if (id == "btnFloor" && dungeonIdx > 0) {
    // Each floor's button sits in its floor node "layerFloor<f>".
    int floor = 0;
    // Climbs from the button through its parents until a node gives a floor number. Skipping the
    // ten letters of "layerFloor" leaves "7" of "layerFloor7". atoi gives 0 when no digits follow,
    // and the climb then goes on.
    for (auto n = e.node ? e.node->parent_obj.lock() : nullptr; n && floor == 0; n = n->parent_obj.lock()) {
      if (n->id.starts_with("layerFloor")) floor = std::atoi(n->id.c_str() + 10);
    }
    // Also catches a button with no floor node above it, where floor is still 0.
    if (floor < 1 || floor > 9) return;
    close(nullptr, "", 0);
    gotoScreen("scn_game", "crossFade", 400, {{"id", dungeonIdx}, {"floorId", floor}});
  }
}

void pop_survival::onLayout(const nlohmann::json&) {
  if (!tui) return;
  refreshCoins(tui);
  auto& s = mgr_settings::instance();
  if (auto l = tui->label("lblScore"))
    l->setTextParams({static_cast<long long>(s.getInt("survival.count")), static_cast<long long>(s.getInt("survival.best"))});
}

void pop_survival::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnBack") {
    playSfx("click");
    close(nullptr, "fade", 300);
  } else if (id == "btnGC") {
    mgr_plugin::instance().showGCLeaderboard(cfg::instance().getStr("gamecenter_leadboard"));
  } else if (id == "btnEnter") {
    auto& game = mgr_game::instance();
    // Entering costs one "item114". Without one, the message offers the way to the shop, and the
    // return below leaves the counter and the bags untouched.
    if (game.getCountFromInventroy("item114") <= 0) {
      auto& lang = mgr_lang::instance();
      mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = lang.getString("msgbox.needkey"),
                                                     .ok = lang.getString("msgbox.needkey_ok"),
                                                     .cancel = lang.getString("msgbox.needkey_cancel"),
                                                     .onOk = [this] {
                                                       close(nullptr, "fade", 300);
                                                       gotoScreen("scn_shop");
                                                       return false;
                                                     },
                                                     .onCancel = [] {}});
      return;
    }
    auto& s = mgr_settings::instance();
    // Counts the entry, not the result: the number goes up before the game scene opens.
    s.set("survival.count", static_cast<long long>(s.getInt("survival.count")) + 1);
    close(nullptr, "fade", 300);
    game.removeFromInventroy("item114", 1);
    gotoScreen("scn_game", "crossFade", 400, {{"survivalmode", true}});
  }
}
