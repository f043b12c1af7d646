/*
 * Passes requests for scenes, dialogs and sounds on to their managers after checking that the
 * target exists. A false result means nothing was started; playSfx just stays silent when no audio
 * manager is bound.
 */
#include "screens/screen_nav.h"

#include "core/log.h"
#include "core/mgr_audio.h"
#include "platform/core/engine.h"

bool gotoScreen(const std::string& name, const std::string& effect, double time,
                const nlohmann::json& params) {
  if (!qm::Engine::exists()) return false;
  auto& scenes = qm::Engine::current().scenes();
  if (!scenes.hasScene(name)) {
    log::error("no scene named", name, "in this build; staying");
    return false;
  }
  // Null params become an empty object, so the scene is handed an object even when the caller
  // leaves the default.
  scenes.gotoScene(name, {.effect = effect, .time = time, .params = params.is_null() ? nlohmann::json::object() : params});
  return true;
}

bool showDialog(const std::string& name, const PopupOptions& options) {
  if (!hasDialog(name)) {
    log::error("no dialog named", name, "in this build");
    return false;
  }
  mgr_popup::instance().show(name, options);
  return true;
}

PopupOptions modalOptions(const std::string& effect, double bgalpha, nlohmann::json params) {
  return {.params = std::move(params), .time = 300, .effect = effect, .isModal = true,
          .bgalpha = bgalpha};
}

void playSfx(const std::string& id) {
  if (mgr_audio::bound()) mgr_audio::instance().playSound(id);
}
