/*
 * Checks how SDL window events turn into application events and how listeners receive them. The
 * first tests feed an `AppEvents` object directly, while the last attaches the services to a
 * headless engine and lets queued SDL events and a failing download arrive through a frame.
 * Suspend and resume depend on what came before, so the order of the window events matters as much
 * as their kinds.
 */
#include "platform/native/app_events.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

SDL_Event windowEvent(SDL_WindowEventID id) {
  // Zeroed first, so the fields not set here hold known values.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

TEST(AppEvents, WindowEventsBecomeOneSuspendAndOneResume) {
  struct Case {
    const char* what;
    std::vector<SDL_WindowEventID> window;
    std::vector<AppEvent> expected;
  };
  // Suspend and resume alternate: a second sign of leaving, such as focus lost after a minimise,
  // adds nothing, and a sign of coming back counts only after a suspend.
  const Case cases[] = {
      {"minimise", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}, {AppEvent::Suspend}},
      {"minimise and restore",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_RESTORED,
        SDL_WINDOWEVENT_FOCUS_GAINED},
       {AppEvent::Suspend, AppEvent::Resume}},
      {"focus lost and back", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       {AppEvent::Suspend, AppEvent::Resume}},
      {"shown at start, no resume without a suspend",
       {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESIZED},
       {}},
      {"two minimises", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                          SDL_WINDOWEVENT_MINIMIZED}, {AppEvent::Suspend, AppEvent::Resume,
                                                        AppEvent::Suspend}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh object for each case, since a suspended state left by one would change what the next
    // reports.
    AppEvents events;
    std::vector<AppEvent> seen;
    events.addListener([&](AppEvent e) { seen.push_back(e); });
    for (auto id : c.window) events.onSdlEvent(windowEvent(id));
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(AppEvents, HandlesStayValidAndRemovalInsideADispatchIsSafe) {
  AppEvents events;
  std::vector<std::string> calls;
  AppEvents::Handle second = 0;
  AppEvents::Handle first = events.addListener([&](AppEvent e) {
    calls.push_back(std::string("first ") + appEventName(e));
    events.removeListener(second);  // a removed listener is not called, even later this round
    // A listener added during a dispatch is first called in the next one, so "added" is missing
    // from the first log.
    events.addListener([&](AppEvent) { calls.push_back("added"); });
  });
  second = events.addListener([&](AppEvent) { calls.push_back("second"); });
  AppEvents::Handle third = events.addListener([&](AppEvent) { calls.push_back("third"); });

  events.dispatch(AppEvent::Start);
  EXPECT_EQ(calls, (std::vector<std::string>{"first applicationStart", "third"}));
  // "first", "third" and the newly added one; "second" has removed itself from the count.
  EXPECT_EQ(events.listenerCount(), 3u);

  calls.clear();
  events.removeListener(first);
  // A handle must not be reused or act as a position, or this stale one could remove "third" or
  // the added listener.
  events.removeListener(second);  // already gone: nothing else changes
  events.dispatch(AppEvent::Exit);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
  events.removeListener(third);
  EXPECT_EQ(events.listenerCount(), 1u);
}

}  // namespace
}  // namespace qm

#include "platform/core/engine.h"
#include "platform/native/services_poll.h"
#include "platform/net/http.h"

namespace qm {
namespace {

TEST(AttachedServices, WindowEventsAndNetworkEventsReachTheGameThroughTheFrame) {
  Engine engine({.headless = true, .windowWidth = 320, .windowHeight = 480});
  attachServices(engine);
  std::vector<AppEvent> seen;
  // The shared object outlives this test and the listener refers to the local `seen`, so it has to
  // be removed before the test ends.
  auto handle = AppEvents::shared().addListener([&](AppEvent e) { seen.push_back(e); });

  SDL_Event minimised = windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  // SDL copies the event into its queue; nothing reaches the listener until the step below polls
  // it.
  SDL_PushEvent(&minimised);
  bool ended = false;
  // The refused address has to be reported as an error by the end of one frame, so the test
  // depends on no server.
  http::download({.url = "ftp://refused.example/"}, "x.txt", files::BaseDir::Temporary,
                 [&](const http::Event& e) { ended = e.isError; });
  engine.step(1);
  EXPECT_EQ(seen, std::vector<AppEvent>{AppEvent::Suspend});
  EXPECT_TRUE(ended);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_F5;
  SDL_PushEvent(&key);  // the testing key resumes a suspended game
  engine.step(1);
  EXPECT_EQ(seen, (std::vector<AppEvent>{AppEvent::Suspend, AppEvent::Resume}));
  AppEvents::shared().removeListener(handle);
}

}  // namespace
}  // namespace qm
