/*
 * Turns a tap on a switch into a stored value and then has refresh read the store back, so the
 * buttons, the music and the vision flag follow what was saved. Opening the dialog runs the same
 * refresh.
 */
#include "screens/pop_settings.h"

#include "core/app.h"
#include "core/mgr_audio.h"
#include "core/mgr_settings.h"
#include "screens/hub_common.h"

namespace {
// Off means a stored number equal to 0; an entry that is not a number, even false, leaves the
// switch on.
bool isZero(const char* key) {
  const auto v = mgr_settings::instance().get(key);
  return v.is_number() && v.get<double>() == 0;
}
}  // namespace

void pop_settings::onLayout(const nlohmann::json&) {
  refresh();
  const std::string id = hs::playerId();
  if (auto l = tui ? tui->label("lblGameCenter") : nullptr) l->setTextParams({id.empty() ? "NaN" : id});
}

void pop_settings::refresh() {
  const bool musicOff = isZero("Settings.Music");
  const bool soundOff = isZero("Settings.Sound");
  const bool visionOn = mgr_settings::instance().getBool("Settings.Vision");
  hs::show(tui, "btnMusicOn", musicOff);
  hs::show(tui, "btnMusicOff", !musicOff);
  hs::show(tui, "btnSoundsOn", soundOff);
  hs::show(tui, "btnSoundsOff", !soundOff);
  hs::show(tui, "btnVisionOff", visionOn);
  hs::show(tui, "btnVisionOn", !visionOn);
  vision = visionOn;
  if (!mgr_audio::bound()) return;
  if (musicOff)
    mgr_audio::instance().stopMusic();
  else
    mgr_audio::instance().playMusic("mainmenu");  // nothing while it already plays
}

void pop_settings::onButton(const std::string& id, const TuiEvent&) {
  auto& settings = mgr_settings::instance();
  if (id == "btnClose") {
    hs::click();
    close(nullptr, "fromTop", 300);
    return;
  }
  struct Switch {
    const char* button;
    const char* key;
    nlohmann::json value;
    // Plays the click once the new value is in force, so switching sounds on can be heard at once.
    bool clickAfter;
  };
  // The value types matter: music and sounds need numbers because isZero ignores booleans, while
  // Vision is read with getBool.
  static const Switch switches[] = {
      {"btnMusicOff", "Settings.Music", 0, false},   {"btnMusicOn", "Settings.Music", 1, true},
      {"btnSoundsOff", "Settings.Sound", 0, false},  {"btnSoundsOn", "Settings.Sound", 1, true},
      {"btnVisionOff", "Settings.Vision", false, true}, {"btnVisionOn", "Settings.Vision", true, true}};
  for (const auto& s : switches) {
    if (id != s.button) continue;
    settings.set(s.key, s.value);
    refresh();
    if (s.clickAfter) hs::click();
    return;
  }
}
