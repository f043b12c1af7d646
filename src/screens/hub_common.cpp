/*
 * Gives the screens short calls into the language, game, engine and app singletons. Most of them
 * check first that the singleton is there and otherwise do nothing or return a plain fallback, so
 * a screen can call them without a check of its own.
 */
#include "screens/hub_common.h"

#include "core/app.h"
#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"

namespace hs {

std::string text(const std::string& key, const std::vector<nlohmann::json>& values) {
  return mgr_lang::bound() ? mgr_lang::instance().getString(key, values) : key;
}

// A comma goes before digit i when the digits left are a multiple of three: with seven digits that
// is at i = 1 and i = 4. The i > 0 test keeps "123" from becoming ",123". The sign is added last
// so that it never counts as a digit.
std::string groupDigits(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  const int len = static_cast<int>(digits.size());
  for (int i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

void gotoScene(const std::string& name, const nlohmann::json& params) {
  if (!qm::Engine::exists()) return;
  qm::SceneOptions options{.effect = "crossFade", .time = 400};
  if (!params.is_null()) options.params = params;
  qm::Engine::current().scenes().gotoScene(name, options);
}

void playSound(const std::string& id) {
  if (mgr_game::bound()) mgr_game::instance().playSound(id);
}

void click() { playSound("click"); }

void show(const TuiNodePtr& root, const std::string& id, bool on) {
  if (!root) return;
  if (auto n = root->tui_all(id)) n->isVisible = on;
}

std::string playerId() {
  // gcPlayerId is itself a callable that may not be set, so it is tested before it is called.
  if (!App::bound() || !App::instance().gcPlayerId) return {};
  return App::instance().gcPlayerId();
}

void uploadCloudCopy() {
  if (App::bound()) App::instance().uploadCloudCopy();
}

void swallowTouches(const qm::DisplayPtr& node) {
  if (!node) return;
  node->addTouchListener([](const qm::TouchEvent&) { return true; });
  node->addTapListener([](const qm::TapEvent&) { return true; });
}

}  // namespace hs
