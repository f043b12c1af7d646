/*
 * Hooks three things into the engine's frame: service polling, event handling and the physics
 * step. The event hook takes a fresh F5 press for itself and returns true; other events go on to
 * AppEvents and it returns false. The window size is copied into Device once, while attaching.
 */
#include "platform/native/services_poll.h"

#include <SDL.h>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/native/app_events.h"
#include "platform/native/device.h"
#include "platform/native/native.h"
#include "platform/native/notifications.h"
#include "platform/net/http.h"
#include "platform/physics/physics.h"

namespace qm {

void pollServices() {
  http::poll();
  audio::poll();
  native<Notifications>().poll();
}

void attachServices(Engine& engine) {
  engine.addPollHook(pollServices);
  engine.addEventHook([](const void* raw) {
    const auto& event = *static_cast<const SDL_Event*>(raw);
    // Without the repeat test, holding F5 would flip between suspend and resume.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F5 && event.key.repeat == 0) {
      AppEvents& app = AppEvents::shared();
      app.dispatch(app.suspended() ? AppEvent::Resume : AppEvent::Suspend);
      return true;
    }
    AppEvents::shared().onSdlEvent(event);
    return false;
  });
  engine.addLateHook([] {
    physics::World& world = physics::sharedWorld();
    if (world.isRunning()) world.step(static_cast<float>(Engine::kFrameMs / 1000.0));
  });
  // Read, changed and written back, so the other display facts survive.
  DisplayInfo info = native<Device>().display();
  info.pixelWidth = static_cast<int>(engine.windowSize().width);
  info.pixelHeight = static_cast<int>(engine.windowSize().height);
  native<Device>().setDisplay(info);
}

}  // namespace qm
