/*
 * Shows the level-up overlay and reports which gain the player picks. openLevelUp puts a dimmed
 * backdrop and the layout on the engine's overlay layer, fills in the figures and, if the level
 * unlocks a spell, shows a panel for it. Button taps reach onEvent, which hands "atk" or "hp" to
 * the caller's callback and then fades the overlay out. The gain itself is not applied here, only
 * passed on as that word.
 */
#include "game/pop_levelup.h"

#include "core/mgr_lang.h"
#include "toolkit/mgr_tui.h"
#include "game/mgr_game.h"
#include "game/overlay_group.h"
#include "platform/core/engine.h"

namespace {

// Achievements of the levels that count.
int levelAchievement(int level) {
  // 0 stands for a level without an achievement, which the caller takes as nothing to record.
  switch (level) {
    case 2: return 12;
    case 10: return 13;
    case 20: return 14;
    case 40: return 15;
    case 60: return 16;
    default: return 0;
  }
}

std::string text(const std::string& key, const std::vector<nlohmann::json>& values = {}) {
  return mgr_lang::bound() ? mgr_lang::instance().getString(key, values) : key;
}

}  // namespace

std::vector<int> spellsUnlockedAt(int level) {
  std::vector<int> out;
  for (const auto& [id, spell] : mgr_game::instance().spellData()) {
    // Only an exact match counts: a spell with unlock 10 is listed at level 10 but not at 11.
    if (spell.unlock == level) out.push_back(id);
  }
  return out;
}

std::shared_ptr<LevelUpOverlay> openLevelUp(std::function<void(const std::string&)> choose) {
  auto& game = mgr_game::instance();
  // Checked before the music stops, so a call without an engine changes nothing and returns
  // nullptr.
  if (!qm::Engine::exists()) return nullptr;
  if (game.stopMusic) game.stopMusic();
  game.playSound("levelup");
  const int level = game.offeredLevel();
  if (int achi = levelAchievement(level)) game.setAchi(achi, 1);

  auto overlay = std::make_shared<LevelUpOverlay>();
  overlay->onFinished = std::move(choose);
  qm::Engine::current().overlayLayer().insert(overlay);
  // Inserted before the layout, so that it lies beneath the buttons and does not swallow their
  // taps.
  dimOverlay(*overlay, contentWidth(), contentHeight(), 0.5);
  std::weak_ptr<LevelUpOverlay> weak = overlay;
  overlay->tui = mgr_tui::instance().loadtui("pop_levelup.tui", [weak](const TuiEvent& e) {
    auto self = weak.lock();
    return self ? self->onEvent(e) : true;
  });
  auto tui = overlay->tui;
  if (!tui) return overlay;
  overlay->insert(tui);

  // Both choice buttons carry a label with the same id, so it is looked up inside each button's
  // own layer.
  auto fill = [&](const char* layer, double value) {
    auto node = tui->node(layer);
    if (auto label = node ? node->label("lblCaption") : nullptr) label->setTextParams({value});
  };
  fill("layerBtnAtk", game.getLevelUpAtk(level));
  fill("layerBtnHP", game.getLevelUpHP(level));
  if (auto l = tui->label("lblDesc")) l->setTextParams({level});
  // The values before the gain.
  if (auto l = tui->label("lblStatus")) l->setTextParams({level, game.getFixedHP(), game.getFixedAtk()});
  transitionSP::to(tui, {{.time = 0, .alpha = 0}, {.time = 1200, .alpha = 1}});

  auto panel = tui->node("layerNewSpell");
  // Hidden by default; only a spell unlocked at exactly this level brings it up.
  if (panel) panel->isVisible = false;
  for (int id : spellsUnlockedAt(level)) {
    if (!panel) break;
    const SpellRecord* spell = game.findSpell(id);
    panel->isVisible = true;
    if (auto bg = panel->tui_all("sprBG")) {
      bg->addTouchListener([](const qm::TouchEvent&) { return true; });
      bg->addTapListener([](const qm::TapEvent&) { return true; });
    }
    if (auto ray = panel->tui_all("sprRay"); ray && !overlay->ray_) {
      // Ends at 359 because 360 looks the same as 0, and the repeat would otherwise pause on that
      // position.
      overlay->ray_ = transitionSP::to(ray, {{.time = 0, .rotation = 0}, {.time = 2000, .rotation = 359}},
                                       {}, true);
    }
    const std::string sid = "spell" + std::to_string(id);
    if (auto l = panel->label("lblSpellName")) l->setText(text(sid + ".name"));
    if (auto l = panel->label("lblSpellDesc")) {
      // The damage is worked out from the fixed attack before the gain, as in the status line.
      l->setText(text(sid + ".desc", {spell->cost, game.getSpellDamage(game.getFixedAtk(), id)}));
    }
    if (auto icons = panel->node("layerIcon")) {
      auto icon = game.getItemImage(spell->image);
      icon->setScale(4);
      icons->insert(icon);
    }
  }
  return overlay;
}

bool LevelUpOverlay::onEvent(const TuiEvent& e) {
  if (e.phase != "ended") return true;
  const std::string& id = e.id();
  // Other ids leave before the click sound, so they stay silent.
  if (id != "btnAtk" && id != "btnHP" && id != "btnSpellClose") return true;
  mgr_game::instance().playSound("click");
  if (id == "btnSpellClose") {
    auto panel = tui->node("layerNewSpell");
    // Closing the spell panel does not end the overlay; a gain still has to be picked. Further
    // taps during the animation are ignored.
    if (!panel || spellClosing_) return true;
    spellClosing_ = true;
    std::weak_ptr<TuiNode> weak = panel;
    // Swells to 1.1 in 200 ms, then shrinks and fades in 150 ms, so the panel is hidden after 350
    // ms.
    transitionSP::to(panel, {{.time = 200, .xScale = 1.1, .yScale = 1.1},
                             {.time = 150, .xScale = 0.1, .yScale = 0.1, .alpha = 0}},
                     [weak] {
                       if (auto p = weak.lock()) p->isVisible = false;
                     });
    return true;
  }
  // The gain is taken once, however often the player taps while the overlay fades.
  if (chosen_) return true;
  // Set before the callback runs, so that nothing the callback sets off can choose a second time.
  chosen_ = true;
  mgr_game::instance().playSound("potion");
  // The caller hears of the choice at once, while the overlay is still on the screen and about to
  // fade.
  if (onFinished) onFinished(id == "btnAtk" ? "atk" : "hp");
  close();
  return true;
}

void LevelUpOverlay::close() {
  std::weak_ptr<LevelUpOverlay> weak = std::static_pointer_cast<LevelUpOverlay>(ptr());
  transitionSP::to(ptr(), {{.time = 300, .alpha = 0}}, [weak] {
    auto self = weak.lock();
    if (!self) return;
    // The ray's rotation repeats without end, so it has to be cancelled by hand before its layout
    // is removed.
    transitionSP::cancel(self->ray_);
    if (self->tui) self->tui->tui_removeSelf();
    self->removeSelf();
  });
}
