#pragma once

#include <functional>
#include <vector>

union SDL_Event;

namespace qm {

enum class AppEvent { Start, Suspend, Resume, Exit };

// "applicationStart", "applicationSuspend", "applicationResume", "applicationExit".
[[nodiscard]] const char* appEventName(AppEvent event);

// The application's life-cycle events. The engine feeds it: start once the first scene can
// run, its window events, and exit before it closes. Minimising the window or losing focus
// suspends, restoring or regaining it resumes; each suspend is reported once however many
// window events cause it, and a resume only follows a suspend.
class AppEvents {
 public:
  using Listener = std::function<void(AppEvent)>;
  using Handle = int;

  [[nodiscard]] static AppEvents& shared();

  Handle addListener(Listener listener);
  // Only that registration goes; the others keep their handles. Safe inside a listener.
  void removeListener(Handle handle);

  // Sends an event to every listener, in registration order. A suspend while suspended and a
  // resume while running are dropped.
  void dispatch(AppEvent event);

  // Turns SDL window events into suspend and resume; other events are ignored.
  void onSdlEvent(const SDL_Event& event);

  [[nodiscard]] bool suspended() const { return suspended_; }
  [[nodiscard]] std::size_t listenerCount() const;

 private:
  struct Entry {
    Handle handle;
    Listener listener;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  Handle lastHandle_ = 0;
  int dispatching_ = 0;
  bool suspended_ = false;
};

}  // namespace qm
