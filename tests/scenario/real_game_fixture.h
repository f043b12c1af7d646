#pragma once

// The real game started from a settings file, for scene tests: taps, screenshots, and for a
// battle helpers to shape the board, charge and cast, and to read what "dump" shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app_layers.h"
#include "battle/scn_game.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/core/script_driver.h"
#include "support/test_app.h"

class RealGame {
 public:
  using json = nlohmann::json;

  // Talks behind the player; "role." values as given.
  static json veteran(int level, int atk, int hp) {
    json s = {{"opening", true}, {"role.level", level}, {"role.atk", atk}, {"role.hp", hp}};
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20})
      s["tour." + std::to_string(n)] = true;
    return s;
  }

  explicit RealGame(const json& settings, std::string language = "en",
                    std::string firstScene = "scn_dungeon")
      : app({.language = std::move(language),
             .firstScene = std::move(firstScene),
             .before =
                 [settings](qm::Engine& engine, const TempDir& dir) {
                   engine.scenes().registerScene("scn_mainmenu",
                                                 [] { return std::make_unique<qm::Scene>(); });
                   dir.write("documents/settings.jsn", settings.dump());
                 },
             .layers = registerLayers}) {
    ms(800);
  }

  [[nodiscard]] static bool contentPresent() {
    return mgr_game::bound() && mgr_game::instance().findDungeon(1);
  }

  void ms(double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  [[nodiscard]] qm::Scene* scene() { return app.engine().scenes().currentScene(); }
  [[nodiscard]] scn_game* battle() const { return scn_game::current(); }

  bool enter(int dungeon, int floor) {
    app.engine().scenes().gotoScene("scn_game", {.params = {{"id", dungeon}, {"floorId", floor}}});
    app.engine().step(3);
    if (!battle() || !battle()->built) return false;
    settle();
    return true;
  }
  // The first floor whose first monster passes `want`.
  static std::pair<int, int> floorWhere(const std::function<bool(const MonsterRecord&)>& want) {
    for (const auto& [id, d] : mgr_game::instance().dungeonData()) {
      if (id > 10) continue;
      for (int f = 1; f <= 9; ++f) {
        const int first = std::atoi(d.floor[f].c_str());
        if (const MonsterRecord* m = mgr_game::instance().findMonster(first); m && want(*m))
          return {id, f};
      }
    }
    return {0, 0};
  }
  // Until the board takes taps again.
  void settle(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      scn_game* s = battle();
      if (!s || !s->ge) return;
      if (!s->ge->isPaused() && s->ge->core().state() == qm::BoardCore::STATE_NORMAL &&
          !s->monsterSpelling)
        return;
      app.engine().step(1);
    }
  }

  // Every tile kind may be placed on this board.
  void allowEveryKind() {
    auto& ge = *battle()->ge;
    std::vector<std::string> icons = ge.core().icons();
    ge.resetIcons(icons, {"fire_s", "water_s", "air_s", "earth_s", "sword", "sword_fire", "meat",
                          "coin", "skull", "bone", "brick", "mushroom", "carrion", "bolt", "bomb"});
  }
  [[nodiscard]] int count(const std::string& kind) const {
    return static_cast<int>(battle()->ge->getCubesByType(kind).size());
  }
  [[nodiscard]] int sealed() const {
    int n = 0;
    battle()->ge->forEachCube([&](qm::CellPos, const qm::CubePtr& c) { n += c->isSeal ? 1 : 0; });
    return n;
  }
  // Turns n tiles of other kinds into `kind`, from the top row down.
  void place(const std::string& kind, int n) {
    auto& core = battle()->ge->core();
    const auto& cfg = core.config();
    for (int row = cfg.rows; row >= 1 && n > 0; --row)
      for (int col = 1; col <= cfg.columns && n > 0; ++col)
        if (auto& c = core.getCubeByPos(col, row); c && core.kindName(*c) != kind)
          if (battle()->ge->change(col, row, kind)) --n;
    ms(100);
  }
  // Replaces every tile of `kind` by `with`.
  void remove(const std::string& kind, const std::string& with) {
    for (const auto& p : battle()->ge->getCubesByType(kind)) battle()->ge->change(p.x, p.y, with);
    ms(100);
  }

  void tap(const qm::DisplayObject& o, double wait = 500) {
    const auto c = o.contentBounds().centre();
    app.engine().tap(c.x, c.y);
    ms(wait);
  }
  void shot(const std::string& name) {
    const auto path = app.dir().path() / name;
    ASSERT_TRUE(app.engine().saveScreen(path.string()));
    if (const char* keep = std::getenv("QM_KEEP_SHOTS"))
      std::filesystem::copy_file(path, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  void charge(int slot) {
    static const char* kinds[] = {"fire_s", "water_s", "air_s", "earth_s"};
    battle()->spellBar->add(kinds[slot - 1], 100);
  }
  [[nodiscard]] json dump() const { return qm::ScriptDriver(app.engine()).dump(); }
  // A frame sprite of that animation is on screen.
  [[nodiscard]] bool animShown(const std::string& name) const { return shown("animsprite", name); }
  // A node of that kind and id is on screen.
  [[nodiscard]] bool shown(const std::string& kind, const std::string& id) const {
    const json d = dump();
    for (const auto& n : d["nodes"])
      if (n.value("kind", std::string()) == kind && n.value("id", std::string()) == id &&
          !n["bounds"].empty())
        return true;
    return false;
  }
  // Steps `ms` and notes whether the animation was on screen at some frame.
  bool watchFor(const std::string& name, double t) {
    bool seen = false;
    for (int i = 0; i < static_cast<int>(t / qm::Engine::kFrameMs) + 1; ++i) {
      app.engine().step(1);
      if (!seen && !name.empty()) seen = animShown(name);
    }
    return seen;
  }

  TestApp app;
};
