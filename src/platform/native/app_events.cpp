/*
 * Maps SDL events to suspend and resume and passes life-cycle events on to the registered
 * listeners. The suspended_ flag filters repeats before any listener is called. Removal marks an
 * entry first, and marked entries are erased only when no dispatch is running. Nothing here locks,
 * so all calls belong on one thread.
 */
#include "platform/native/app_events.h"

#include <SDL.h>

#include <algorithm>

namespace qm {

const char* appEventName(AppEvent event) {
  switch (event) {
    case AppEvent::Start: return "applicationStart";
    case AppEvent::Suspend: return "applicationSuspend";
    case AppEvent::Resume: return "applicationResume";
    case AppEvent::Exit: return "applicationExit";
  }
  return "?";
}

AppEvents& AppEvents::shared() {
  static AppEvents events;
  return events;
}

AppEvents::Handle AppEvents::addListener(Listener listener) {
  entries_.push_back({++lastHandle_, std::move(listener)});
  return lastHandle_;
}

void AppEvents::removeListener(Handle handle) {
  for (Entry& e : entries_) {
    if (e.handle == handle) e.removed = true;
  }
  // Erasing during a dispatch would shift entries under its index loop, so the mark stays until
  // the outermost dispatch ends.
  if (dispatching_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

std::size_t AppEvents::listenerCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
}

void AppEvents::dispatch(AppEvent event) {
  if (event == AppEvent::Suspend) {
    // One minimise can bring MINIMIZED, HIDDEN and FOCUS_LOST; the first gets through and the
    // others stop here.
    if (suspended_) return;
    suspended_ = true;
  } else if (event == AppEvent::Resume) {
    if (!suspended_) return;
    suspended_ = false;
  }
  SDL_Log("%s", appEventName(event));
  // A count rather than a flag, because a listener may dispatch again; the inner call must not
  // erase entries the outer loop still indexes.
  ++dispatching_;
  // Listeners added now wait for the next event; index loop since the vector may grow.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    // Checked at each step, so a listener removed by an earlier one in this round is not called.
    if (entries_[i].removed || !entries_[i].listener) continue;
    Listener listener = entries_[i].listener;  // the entry may move if a listener adds one
    listener(event);
  }
  if (--dispatching_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
}

void AppEvents::onSdlEvent(const SDL_Event& event) {
  if (event.type == SDL_APP_WILLENTERBACKGROUND) {
    dispatch(AppEvent::Suspend);
    return;
  }
  if (event.type == SDL_APP_DIDENTERFOREGROUND) {
    dispatch(AppEvent::Resume);
    return;
  }
  if (event.type != SDL_WINDOWEVENT) return;
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      dispatch(AppEvent::Suspend);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      dispatch(AppEvent::Resume);
      break;
    default:
      break;
  }
}

}  // namespace qm
