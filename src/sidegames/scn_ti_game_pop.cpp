/*
 * Runs one game of the Hole by wiring a falling-cube board, a spell bar and the chest rules
 * together. Board callbacks feed `rules_`, whose results go to the spell bar, the coin settings
 * and the labels. A cast runs in two stages: `spell` checks and charges the slot, and `afterReady`
 * applies the effect to the board once the "ready" animation has played. The bar is disabled
 * between the stages, and `over_` blocks new casts after the game over.
 */
#include "sidegames/scn_ti_game_pop.h"

#include "core/asprite.h"
#include "core/mgr_audio.h"
#include "core/mgr_settings.h"
#include "core/transitionSP.h"
#include "game/mgr_game.h"
#include "game/overlay_group.h"
#include "platform/core/engine.h"

namespace {

// The position in this array is the slot number less one, and `afterReady` demands that both
// agree, so reordering the ids also means changing the effects there.
mgr_game& game() { return mgr_game::instance(); }

// The spell ids of slots 1..4 (fire, water, air, earth).
constexpr std::array<int, 4> SPELLS = {2, 10, 11, 18};

}  // namespace

// The order matters: `actorGame_` must exist before the hero and the spell bar, which both take
// it, and the rules are reset before the labels read them. The options are complete before `init`,
// and the board is started before it is put on its layer.
void scn_ti_game_pop::onLayout(const qm::SceneEvent&) {
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  actorGame_ = std::make_shared<qm::ModelActorGame>();
  hero_ = qm::HeroActor::create(std::dynamic_pointer_cast<qm::Group>(tui->node("layerSelfRole")), actorGame_);
  rules_ = HoleRules{};
  refreshLabels();

  auto options = std::make_shared<qm::BoardOptions>();
  options->icons.assign(HoleRules::ICONS.begin(), HoleRules::ICONS.end());
  options->extraIcons.assign(HoleRules::CHESTS.begin(), HoleRules::CHESTS.end());
  options->brick = "brick";
  options->sword = "sword";
  options->onAppendNewCube = [this]() {
    return rules_.onAppend(chestDraw ? chestDraw() : mgr_game::randomInt(1, 1000));
  };
  options->onItemClear = [this](const std::string& kind, int count, std::optional<bool>) { onItemClear(kind, count); };
  options->onGameOver = [this] { onGameOver(); };
  options->onPaused = [] {};
  options->onResumed = [] {};
  board_ = qm::Board::create(qm::BoardConfig::well());
  board_->init(options);
  board_->start();
  if (auto layer = std::dynamic_pointer_cast<qm::Group>(tui->node("layerGame"))) {
    layer->insert(board_);
    board_->x = 260;
    if (auto wall = tui->node("sprWall")) board_->y = wall->y;
  }

  bar_ = qm::SpellBar::create(std::dynamic_pointer_cast<qm::Group>(tui->node("layerSkill")), actorGame_, SPELLS);
  // Tour step 34 is finished only by the last talk, so help that was left halfway opens again on
  // the next visit.
  if (!game().getTour(34)) showHelp();
}

void scn_ti_game_pop::showHelp() {
  // Talks 29..34 one after another; the last one marks the help as seen.
  auto next = std::make_shared<std::function<void(int)>>();
  *next = [next](int n) {
    game().showTour2(n, [next, n](qm::Group&) {
      if (n < 34) (*next)(n + 1);
      else {
        game().finishTour(34);
        *next = nullptr;  // breaks the self-reference
      }
    });
  };
  (*next)(29);
}

void scn_ti_game_pop::refreshLabels() {
  if (!tui) return;
  if (auto l = tui->label("lblLevel")) l->setTextParams({rules_.level});
  for (int i = 1; i <= 4; ++i)
    if (auto l = tui->label("lblChest" + std::to_string(i))) l->setTextParams({rules_.chests[i - 1]});
}

// Clearing cubes is the single source of progress: the rules turn the kind and count into a chest,
// spell energy or coins. The HUD is redrawn after the setting is written because it is given no
// amount of its own. The level is saved on each clear, whether or not it rose.
void scn_ti_game_pop::onItemClear(const std::string& kind, int count) {
  auto& audio = mgr_audio::instance();
  audio.playSound("clear");
  const HoleRules::Clear c = rules_.onClear(kind, count);
  if (c.chestTier) audio.playSound("collect");
  if (!c.spellKind.empty() && bar_) bar_->add(c.spellKind, count);
  if (c.coins > 0) {
    auto& settings = mgr_settings::instance();
    settings.setInt("role.coins", game().getCoins() + c.coins);
    if (auto hud = tui ? tui->node("layerCoinsHud") : nullptr) game().updateCoinsHud(*hud, true);
  }
  mgr_settings::instance().setInt("ti.currentLevel", rules_.level);
  refreshLabels();
}

void scn_ti_game_pop::onGameOver() {
  if (over_) return;
  // Set before the board is cleared, so a second report of the end cannot open another dialog.
  over_ = true;
  board_->clear();
  PopupOptions o;
  o.isModal = true;
  o.bgalpha = 0.95;
  o.effect = "fade";
  o.time = 300;
  o.params = nlohmann::json::array({rules_.chests[0], rules_.chests[1], rules_.chests[2], rules_.chests[3]});
  mgr_popup::instance().show("pop_ti_hole_gameover", o);
}

void scn_ti_game_pop::spell(int slot) {
  if (!bar_ || slot < 1 || slot > 4 || over_) return;
  const auto& data = bar_->spellData[slot - 1];
  if (!data) return;
  // A copy, so the cost, type and id used below do not depend on the slot, which the charge
  // further down may change.
  const qm::SpellSlot s = *data;
  if (s.current < s.spell.cost || s.spell.cost <= 0) {
    game().showtip("tip." + s.spell.type + "_elements_short");
    return;
  }
  // Stays off until `afterReady` calls `enable`, so the bar does not take another cast while this
  // one is playing.
  bar_->setEnabled(false);
  const double W = contentWidth(), H = contentHeight();
  if (qm::DisplayPtr banner = actorGame_->image("images/spell_" + std::to_string(s.spell.id) + ".png")) {
    banner->x = -100;
    banner->y = H / 2;
    view().insert(banner);
    std::weak_ptr<qm::DisplayObject> weak = banner;
    // Slides in within 100 ms, holds for 1000 ms, then doubles in size while fading for 200 ms.
    // The cast does not wait for it: the "ready" animation starts in the same call.
    transitionSP::to(banner, {{.time = 100, .x = W / 2}, {.time = 1000}, {.time = 200, .xScale = 2, .yScale = 2, .alpha = 0}},
                     [weak] {
                       if (auto b = weak.lock()) b->removeSelf();
                     });
  }
  bar_->add(s.spell.type + "_s", -100);
  mgr_audio::instance().playSound("spellbefore");
  const int id = s.spell.id;
  auto ready = asprite::newSprite(game().spriteData);
  // A missing sprite, hero or animation only skips the show; the charge is already made, so the
  // effect still has to run.
  if (!ready || !hero_ || !ready->setAnimation("ready")) {
    afterReady(slot, id);
    return;
  }
  ready->x = 130;
  ready->y = -165;
  ready->xScale = ready->yScale = 4;
  hero_->node()->insert(ready);
  std::weak_ptr<AnimSprite> weak = ready;
  ready->play(1, [this, weak, slot, id] {
    if (auto r = weak.lock()) r->removeSelf();
    afterReady(slot, id);
  });
}

// Slot and spell id must both match, for instance id 10 in slot 2; another pairing has no effect
// and just enables the bar. Each branch ends in `enable`, directly or after its animation, or the
// bar would stay locked.
void scn_ti_game_pop::afterReady(int slot, int spellId) {
  if (!board_) return;
  auto& audio = mgr_audio::instance();
  // A spell animation at (420, -140) inside the hero, then `then`.
  auto animate = [this](const std::string& name, std::function<void()> then) {
    auto a = asprite::newSprite(game().spriteData);
    // Calling `then` here keeps the effect and the unlocking of the bar when there is nothing to
    // animate.
    if (!a || !hero_ || !a->setAnimation(name)) {
      then();
      return;
    }
    a->x = 420;
    a->y = -140;
    a->xScale = a->yScale = 4;
    hero_->node()->insert(a);
    std::weak_ptr<AnimSprite> weak = a;
    a->play(1, [weak, then = std::move(then)] {
      if (auto r = weak.lock()) r->removeSelf();
      then();
    });
  };
  auto enable = [this] {
    if (bar_) bar_->setEnabled(true);
  };
  if (spellId == SPELLS[0] && slot == 1) {
    rules_.onFireSpell();
    audio.playSound("flame");
    animate("fire_1", [this, enable] {
      // The animation ends later, when `onDestroy` may already have dropped the board, hence the
      // repeated test.
      if (board_) board_->bomb();
      enable();
    });
  } else if (spellId == SPELLS[1] && slot == 2) {
    for (const auto& p : board_->getCubesByType(std::string("ti_pop_water"))) board_->change(p.x, p.y, "ti_pop_stone");
    enable();
  } else if (spellId == SPELLS[2] && slot == 3) {
    audio.playSound("monsterspell4");
    animate("air_blade", [this, enable] {
      if (board_) board_->clearByType("ti_pop_air");
      enable();
    });
  } else if (spellId == SPELLS[3] && slot == 4) {
    board_->clearByType("ti_pop_stone");
    enable();
  } else {
    enable();
  }
}

void scn_ti_game_pop::onButton(const std::string& id, const TuiEvent&) {
  auto& audio = mgr_audio::instance();
  // "btnSpell3" has nine characters and gives slot 3. A ninth character that is no digit from 1 to
  // 4 yields a number that `spell` rejects.
  if (id.rfind("btnSpell", 0) == 0 && id.size() == 9) {
    spell(id[8] - '0');
  } else if (id == "btnBack") {
    audio.playSound("click");
    qm::Engine::current().scenes().gotoScene("scn_ti", {.effect = "crossFade", .time = 400});
  } else if (id == "btnInventroy") {
    audio.playSound("click");
    mgr_popup::instance().show("pop_inventroy", dialogOptions("fromTop", {{"currentScene", "hall"}}));
  } else if (id == "btnHelp") {
    audio.playSound("click");
    showHelp();
  }
}

void scn_ti_game_pop::onDestroy(const qm::SceneEvent& e) {
  // The three parts are shut down while their pointers are still held, and the base class runs
  // last.
  if (bar_) bar_->uninit();
  if (board_) board_->uninit();
  if (hero_) hero_->uninit();
  board_ = nullptr;
  bar_ = nullptr;
  hero_ = nullptr;
  LayoutScene::onDestroy(e);
}
