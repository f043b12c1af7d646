/*
 * Holds two small screens that lead into the game. The language screen stores the choice and
 * starts mgr_lang again before it returns to the menu. The opening gives each story line its own
 * timed transition, counts the lines that have ended and moves to the hub after the last one, or
 * at once on skip. done_ makes sure that the hub is entered only once.
 */
#include "screens/scn_lang.h"

#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "screens/screen_nav.h"

void scn_lang::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnCn" || id == "btnEn") {
    mgr_settings::instance().set("lang", id == "btnCn" ? "zh" : "en");
    mgr_lang::instance().init();
    gotoScreen("scn_mainmenu", "fade", 300);
  } else if (id == "btnBack") {
    gotoScreen("scn_mainmenu", "fade", 300);
  }
}

void scn_opening::onLayout(const qm::SceneEvent&) {
  if (mgr_audio::bound()) mgr_audio::instance().playMusic("intro");
  if (!tui) {
    finish();
    return;
  }
  for (int n = 1;; ++n) {
    auto label = tui->tui_all("lblIntro_" + std::to_string(n));
    if (!label) break;
    const double y = label->y;
    lines_.push_back(transitionSP::to(label,
                                      {{.time = 0, .alpha = 0},
                                       {.time = (n - 1) * 2000.0},
                                       {.time = 4000, .y = y - 200, .xScale = 1.2, .yScale = 1.2, .alpha = 1},
                                       // Fading out it keeps rising at the same pace, so the next line,
                                       // 2000 ms behind, never catches up with it.
                                       {.time = 2500, .y = y - 325, .xScale = 0.75, .yScale = 0.75, .alpha = 0}},
                                      [this] {
                                        if (done_) return;
                                        if (++ended_ >= lineCount()) finish();
                                      }));
  }
  // With no line there is no end callback to count, so the scene must leave from here.
  if (lines_.empty()) finish();
  if (auto shadow = tui->tui_all("sprShadow2")) {
    shadow_ = transitionSP::to(shadow,
                               {{.time = 0, .xScale = 1, .yScale = 1, .alpha = 1},
                                {.time = 1500, .xScale = 1.5, .yScale = 1.2, .alpha = 0}},
                               {}, true);
  }
}

void scn_opening::finish() {
  if (done_) return;
  done_ = true;
  // Also reached by skipping, so a skipped story counts as seen and continueIntoGame goes straight
  // to the hub next time.
  mgr_settings::instance().set("opening", true);
  gotoScreen("scn_dungeon", "crossFade", 400);
}

void scn_opening::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnSkip") {
    if (done_) return;
    for (auto& l : lines_) transitionSP::cancel(l);
    finish();
  }
  // "btnBackdoor" and anything else: nothing.
}

void scn_opening::onDestroy(const qm::SceneEvent& e) {
  // Set first, so that a line's end callback can't start another scene change during the teardown.
  done_ = true;
  for (auto& l : lines_) transitionSP::cancel(l);
  transitionSP::cancel(shadow_);
  LayoutScene::onDestroy(e);
}
