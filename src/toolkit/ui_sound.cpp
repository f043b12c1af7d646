/*
 * Keeps one replaceable player in a function-local static, so it exists whichever call comes
 * first.
 */
#include "toolkit/ui_sound.h"

namespace {
std::function<void(const std::string&)>& player() {
  static std::function<void(const std::string&)> p;
  return p;
}
}  // namespace

void setUiSoundPlayer(std::function<void(const std::string& id)> p) { player() = std::move(p); }

void playUiSound(const std::string& id) {
  if (player()) player()(id);
}
