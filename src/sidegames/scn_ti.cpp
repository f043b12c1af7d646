/*
 * Runs the hall scene, from which the player enters the Hole, the Temple's dialog or the Peak, or
 * goes back. onLayout starts the endless title and cloud movements and keeps their handles in
 * loops_ until onDestroy cancels them. onButton sends the player on, and leaving_, once set, makes
 * it ignore further taps while the scenes cross-fade.
 */
#include "sidegames/scn_ti.h"

#include <cmath>
#include <memory>

#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "game/overlay_group.h"
#include "platform/core/engine.h"

namespace {

mgr_game& game() { return mgr_game::instance(); }

void crossFadeTo(const std::string& scene, nlohmann::json params = nullptr) {
  qm::Engine::current().scenes().gotoScene(scene, {.effect = "crossFade", .time = 400, .params = std::move(params)});
}

}  // namespace

void scn_ti::onLayout(const qm::SceneEvent&) {
  mgr_audio::instance().playMusic("ti");
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  if (auto l = tui->label("lblWinCaption")) l->setTextParams({game().getLevel()});
  if (auto l = tui->label("lblExpCaption"))
    l->setTextParams({static_cast<long long>(game().getExp()), static_cast<long long>(game().getLevelUpExp())});
  startTitleBobs();
  startClouds();
  // The talks are chained by callbacks: 211 is asked for in the callback of 21, and
  // finishTour(211) is called in the callback of 211.
  if (!game().getTour(211)) {
    game().showTour2(21, [](qm::Group&) {
      game().showTour2(211, [](qm::Group&) { game().finishTour(211); });
    });
  }
}

void scn_ti::startTitleBobs() {
  // Offsets are taken from the layout's own y, and the lists end in 0, so a round closes at the
  // resting place and repeats without a jump.
  auto bob = [this](const std::string& id, std::vector<double> offsets, double time) {
    auto node = tui->node(id);
    if (!node) return;
    std::vector<TransitionStep> steps;
    for (double dy : offsets) steps.push_back({.time = time, .y = node->orgY + dy});
    loops_.push_back(transitionSP::to(node, std::move(steps), {}, true));
  };
  // Screen y grows downward: "up 10" in the layout is y - 10 on screen.
  bob("sprHoleTitle", {10, 0}, 300);
  bob("sprTempleTitle", {-10, 0}, 300);
  // Four steps of 150 ms take 600 ms, the same as the two steps of 300 ms above.
  bob("sprPeakTitle", {5, 0, -5, 0}, 150);
}

void scn_ti::startClouds() {
  const double W = contentWidth();
  for (int k = 1; k <= 10; ++k) {
    auto cloud = tui->node("sprCloud" + std::to_string(k));
    if (!cloud) continue;
    const double w = displayWidthOf(*cloud);
    // Just past the screen's edges, with x counted from the middle: a screen of 640 and a cloud of
    // 200 give -420 and 420.
    const double left = -W / 2 - w / 2, right = W / 2 + w / 2, start = cloud->orgX;
    const double pace = mgr_game::randomInt(50, 300);
    // pace is in milliseconds per unit, so both stretches run at one speed. With edges at 420, a
    // start at 100 and a pace of 50, the cloud takes 26000 ms to the left edge, jumps to the right
    // one unseen and takes 16000 ms back to its start.
    loops_.push_back(transitionSP::to(cloud, {{.time = 0, .x = start},
                                              {.time = std::abs(left - start) * pace, .x = left},
                                              {.time = 0, .x = right},
                                              {.time = std::abs(start - right) * pace, .x = start}},
                                      {}, true));
  }
}

size_t scn_ti::runningLoops() const {
  size_t n = 0;
  for (const auto& h : loops_)
    if (h && !h->finished() && h->tween.active()) ++n;
  return n;
}

void scn_ti::onButton(const std::string& id, const TuiEvent&) {
  if (leaving_) return;
  auto& audio = mgr_audio::instance();
  if (id == "btnHole") {
    audio.playSound("click");
    // leaving_ is not set yet, because without a key the player stays in the hall after the talk.
    game().showTour2(28, [this](qm::Group&) { enterHole(); });
  } else if (id == "btnTemple") {
    // pop_tribute stores the paid number plus one, so 6 means that all five are paid.
    if (mgr_settings::instance().getInt("current.tribute") > 5) {
      game().showTour2(26);
    } else {
      PopupOptions o;
      o.isModal = true;
      o.bgalpha = 0.5;
      o.effect = "fade";
      o.time = 300;
      mgr_popup::instance().show("pop_tribute", o);
    }
  } else if (id == "btnPeak") {
    // The pass is only checked, not used up, unlike the key for the Hole.
    if (game().getCountFromInventroy(PASS_ITEM) >= 1) {
      leaving_ = true;
      mgr_settings::instance().setInt("last.dungeon", 11);
      game().addAchi(33, 1);
      crossFadeTo("scn_game", {{"id", 11}, {"floorId", 1}});
    } else {
      game().showTour2(27);
    }
  } else if (id == "btnBack") {
    audio.playSound("click");
    leaving_ = true;
    crossFadeTo("scn_dungeon");
  } else if (id == "btnInventroy") {
    audio.playSound("click");
    PopupOptions o = dialogOptions("fromTop", {{"currentScene", "hall"}});
    mgr_popup::instance().show("pop_inventroy", o);
  }
}

// After talk 28: a key is spent on each entry; without one the player is offered the shop.
void scn_ti::enterHole() {
  // Tested again because another button may have started a scene change before the talk's callback
  // came.
  if (leaving_) return;
  if (game().getCountFromInventroy(KEY_ITEM) < 1) {
    auto& lang = mgr_lang::instance();
    mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = lang.getString("msgbox.needkey"),
                                                   .ok = lang.getString("msgbox.needkey_ok"),
                                                   .cancel = lang.getString("msgbox.needkey_cancel"),
                                                   .onOk = [] {
                                                     crossFadeTo("scn_shop");
                                                     return false;
                                                   },
                                                   .onCancel = [] {}});
    return;
  }
  // Set before the key is spent, so a repeated callback cannot take a second one.
  leaving_ = true;
  game().addAchi(34, 1);
  game().removeFromInventroy(KEY_ITEM, 1);
  crossFadeTo("scn_ti_game_pop");
}

void scn_ti::onDestroy(const qm::SceneEvent& e) {
  // The loops never end by themselves and move this scene's nodes, so they are cancelled before
  // the base class takes the scene down.
  for (auto& h : loops_) transitionSP::cancel(h);
  loops_.clear();
  LayoutScene::onDestroy(e);
}
