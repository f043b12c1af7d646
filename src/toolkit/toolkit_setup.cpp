/*
 * Registers the toolkit's managers with the application options and connects interface sounds to
 * audio.
 */
#include "toolkit/toolkit_setup.h"

#include <memory>

#include "core/mgr_audio.h"
#include "toolkit/mgr_msgbox.h"
#include "toolkit/mgr_popup.h"
#include "toolkit/mgr_tui.h"
#include "toolkit/ui_sound.h"

namespace {

template <class T>
App::ManagerEntry entry() {
  return {.create =
              [](App&) {
                auto m = std::make_shared<T>();
                T::bind(m.get());
                // The cast shares ownership with m, so T's own destructor still runs when the last
                // void pointer goes.
                return std::static_pointer_cast<void>(m);
              },
          .init = nullptr};
}

}  // namespace

void addToolkitManagers(App::Options& options) {
  options.managers.push_back({"mgr_tui", entry<mgr_tui>()});
  options.managers.push_back({"mgr_popup", entry<mgr_popup>()});
  options.managers.push_back({"mgr_msgbox", entry<mgr_msgbox>()});
  setUiSoundPlayer([](const std::string& id) {
    // Checked at play time, so a sound requested while no audio manager is bound is dropped.
    if (mgr_audio::bound()) mgr_audio::instance().playSound(id);
  });
}
