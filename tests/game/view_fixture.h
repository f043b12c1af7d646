#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskEngine.h"
#include "toolkit/mgr_msgbox.h"
#include "toolkit/mgr_popup.h"
#include "toolkit/mgr_tui.h"
#include "core/transitionSP.h"
#include "game/mgr_game.h"
#include "game_fixture.h"
#include "platform/core/engine.h"
#include "platform/display/text.h"
#include "support/test_app.h"

// A headless engine of 640 x 1136 over the built resource tree (layouts, images, English
// texts) with the toolkit and a game model over the fixture tables. The task engine runs on
// the engine's clock, once per frame. Sounds are recorded, not played; tips really show.
class ViewTest : public ::testing::Test {
 protected:
  ViewTest() {
    TaskEngine::bind(&tasks);
    engine.frameListeners().add([this](const qm::FrameEvent&) { tasks.tick(); });
    mgr_tui::bind(&tui);
    transitionSP::bind(&chains);
    mgr_popup::bind(&popup);
    mgr_msgbox::bind(&msgbox);
    mgr_game::bind(&game);
    game.sound = [this](const std::string& id) { sounds.push_back(id); };
    qm::Random::global().seed(11);
    game.init(fixtureReader());
  }

  // With QM_SHOT_DIR set, each test leaves a picture of its last frame there (to look at).
  ~ViewTest() override {
    if (const char* dir = std::getenv("QM_SHOT_DIR")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      engine.saveScreen(std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + ".png");
    }
  }

  void ms(double t) { engine.step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  void tapOn(const qm::DisplayObject& o) {
    const auto c = o.contentBounds().centre();
    engine.tap(c.x, c.y);
    engine.step(3);
  }
  // The first visible object of that id anywhere on the screen.
  qm::DisplayPtr find(const std::string& id) { return findIn(engine.stage(), id); }
  static qm::DisplayPtr findIn(qm::DisplayObject& o, const std::string& id) {
    if (!o.effectivelyVisible()) return nullptr;
    if (o.id == id) return o.ptr();
    if (auto* g = dynamic_cast<qm::Group*>(&o)) {
      for (int i = 0; i < g->numChildren(); ++i) {
        if (auto hit = findIn(*g->childAt(i), id)) return hit;
      }
    }
    return nullptr;
  }
  // The text of the first visible label of that id.
  std::string textOf(const std::string& id) {
    auto o = find(id);
    if (auto l = std::dynamic_pointer_cast<TuiLabelBase>(o)) return l->getText();
    if (auto t = std::dynamic_pointer_cast<qm::Text>(o)) return t->text();
    return "<no label " + id + ">";
  }
  int count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }

  CoreServices core;
  mgr_settings& settings = mgr_settings::instance();
  qm::Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 1136}};
  TaskEngine tasks{[this] { return engine.timeMs(); }};
  mgr_tui tui;
  transitionSP chains{engine.tweens()};
  mgr_popup popup;
  mgr_msgbox msgbox;
  mgr_game game;
  std::vector<std::string> sounds;
};
