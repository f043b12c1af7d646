/*
 * Handles the dialogs shown when a battle is paused or lost. The pause dialog resumes, retreats or
 * switches the sound; it keeps no switch of its own but redraws its buttons from the settings
 * after each change. The defeat dialog does its work on layout, including the survival record, and
 * its one button leaves the battle.
 */
#include "battle/pop_paused.h"

#include <algorithm>

#include "battle/battle_exit.h"
#include "core/cfg.h"
#include "core/mgr_audio.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"

namespace {

bool soundOn() {
  auto& s = mgr_settings::instance();
  // An absent switch counts as on, as the audio manager reads it.
  return s.get("Settings.Sound").is_null() || s.getBool("Settings.Sound");
}

// Music always follows sound here, even if the two were set apart before; soundOn reads only the
// sound switch.
void setSoundAndMusic(int on) {
  auto& s = mgr_settings::instance();
  s.setInt("Settings.Sound", on);
  s.setInt("Settings.Music", on);
}

}  // namespace

void pop_paused::onLayout(const nlohmann::json&) { refreshSoundButtons(); }

// The button that shows is the one that applies: "sound on" turns it off and the other way.
void pop_paused::refreshSoundButtons() {
  if (!tui) return;
  bool on = soundOn();
  if (auto b = tui->button("btnSoundOn")) b->isVisible = on;
  if (auto b = tui->button("btnSoundOff")) b->isVisible = !on;
}

void pop_paused::onButton(const std::string& id, const TuiEvent&) {
  auto& audio = mgr_audio::instance();
  if (id == "btnContinue" || id == "btnResume") {
    audio.playSound("click");
    close(nullptr, "fade", 300);
  } else if (id == "btnRetreat") {
    audio.playSound("click");
    close(nullptr, "", 0);
    leaveBattle();
  } else if (id == "btnSoundOff") {
    // Written before the click is played, so the click already falls under the new setting.
    setSoundAndMusic(1);
    refreshSoundButtons();
    audio.playSound("click");
  } else if (id == "btnSoundOn") {
    setSoundAndMusic(0);
    refreshSoundButtons();
    audio.playSound("click");
  }
}

void pop_defeated::onLayout(const nlohmann::json& params) {
  auto& audio = mgr_audio::instance();
  audio.stopMusic();
  audio.playSound("lose");
  auto survival = tui ? tui->node("layerSurvival") : nullptr;
  if (survival) survival->isVisible = false;
  // value() throws on JSON that is not an object, so the type is tested first; null params mean an
  // ordinary defeat.
  bool survivalmode = params.is_object() && params.value("survivalmode", false);
  if (survivalmode) {
    auto& settings = mgr_settings::instance();
    int level = params.is_object() ? params.value("level", 1) : 1;
    int best = static_cast<int>(settings.getInt("survival.best"));
    // The record only rises: with a best of 12, level 9 leaves 12 and level 15 stores 15. The
    // callback gets this best, not the level just reached.
    if (best < level) {
      best = level;
      settings.setInt("survival.best", best);
    }
    if (onSurvivalScore) onSurvivalScore(best);
    if (survival) {
      survival->isVisible = true;
      if (auto info = tui->label("lblInfo"))
        info->setTextParams({static_cast<long long>(settings.getInt("survival.count")), best, level});
    }
  }
  // Comes after the new best is stored, and runs for ordinary defeats too.
  uploadCloudCopyUnlessGuest();
}

void pop_defeated::onButton(const std::string& id, const TuiEvent&) {
  if (id != "btnBack") return;
  mgr_audio::instance().playSound("click");
  close(nullptr, "zoomOutInFade", 800);
  leaveBattle();
}

std::function<void(int best)> pop_defeated::onSurvivalScore;

void registerBattleDialogs() {
  registerDialog("pop_paused", [] { return std::make_shared<pop_paused>(); });
  registerDialog("pop_defeated", [] { return std::make_shared<pop_defeated>(); });
}
