/*
 * Plays the logo sound, grows two sprites in on separate transition chains and then fades to the
 * main menu. Both chains report to chainEnded, which counts them down in pending_ but changes
 * scene only from the sprIcon chain. A missing sprite has its own fallback, so the menu still
 * comes.
 */
#include "screens/scn_splash.h"

#include "screens/screen_nav.h"

void scn_splash::onLayout(const qm::SceneEvent&) {
  playSfx("logo");
  if (!tui) {
    // Without its layout the splash still moves on, so a broken file cannot stop the game.
    gotoScreen("scn_mainmenu", "fade", 300);
    return;
  }
  auto grow = [](const qm::DisplayPtr& o, double hold, double lead) {
    const double sx = o->xScale, sy = o->yScale;
    std::vector<TransitionStep> steps;
    if (lead > 0) steps.push_back({.time = lead});
    steps.push_back({.time = 0, .xScale = sx * 0.1, .yScale = sy * 0.1, .alpha = 0});
    steps.push_back({.time = hold});
    steps.push_back({.time = 300, .xScale = sx * 1.5, .yScale = sy * 1.5, .alpha = 1});
    steps.push_back({.time = 120, .xScale = sx, .yScale = sy});
    return steps;
  };
  if (auto o = tui->tui_all("sprIcon2")) {
    icon2_ = transitionSP::to(o, grow(o, 200, 0), [this] { chainEnded(false); });
  } else {
    --pending_;
  }
  // This chain lasts 100 + 400 + 300 + 120 + 1800 = 2720 ms against 620 ms for sprIcon2, so it
  // ends last.
  if (auto o = tui->tui_all("sprIcon")) {
    auto steps = grow(o, 400, 100);
    steps.push_back({.time = 1800});
    icon_ = transitionSP::to(o, steps, [this] { chainEnded(true); });
  } else {
    gotoScreen("scn_mainmenu", "fade", 300);
  }
}

void scn_splash::chainEnded(bool isIcon) {
  --pending_;
  if (isIcon && pending_ <= 0) gotoScreen("scn_mainmenu", "fade", 300);
}

bool scn_splash::onTUIEvent(const TuiEvent&) {
  // A tap neither skips nor breaks the splash.
  return true;
}

void scn_splash::onDestroy(const qm::SceneEvent& e) {
  // The end callbacks capture a raw this, so both chains must be cancelled before the scene goes.
  transitionSP::cancel(icon_);
  transitionSP::cancel(icon2_);
  LayoutScene::onDestroy(e);
}
