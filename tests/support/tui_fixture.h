#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "toolkit/mgr_tui.h"
#include "platform/core/engine.h"
#include "support/base_dirs.h"

namespace qm::test {

// A headless engine of 640 x 960 with a layout loader reading layouts and texts from memory
// and images from a temp folder (solid-colour BMPs made on demand).
class TuiFixture : public ::testing::Test {
 protected:
  TuiFixture() {
    mgr_tui::bind(&tui);
    tui.resources.readLayout = [this](const std::string& path, std::string& error)
        -> std::optional<nlohmann::json> {
      auto it = layouts.find(path);
      if (it == layouts.end()) {
        error = "cannot be read";
        return std::nullopt;
      }
      return it->second;
    };
    tui.resources.fileName = [this](const std::string& path) -> std::string {
      auto p = dirs.dir(files::BaseDir::Resources) / path;
      return std::filesystem::exists(p) ? p.string() : std::string();
    };
    tui.resources.translate = [this](const std::string& key) -> std::optional<std::string> {
      auto it = texts.find(key);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    };
  }

  // Writes a solid image of w x h pixels as `name` in the resource folder.
  void makeImage(const std::string& name, int w, int h, Uint32 rgb = 0x3366cc) {
    auto path = dirs.dir(files::BaseDir::Resources) / name;
    std::filesystem::create_directories(path.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 255, (rgb >> 8) & 255,
                                         rgb & 255, 255));
    SDL_SaveBMP(s, path.string().c_str());
    SDL_FreeSurface(s);
  }

  TuiNodePtr load(const std::string& file, TuiHandler h = nullptr) {
    return tui.loadtui(file, std::move(h));
  }

  ScopedBaseDirs dirs;
  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 960}};
  mgr_tui tui;
  std::map<std::string, nlohmann::json> layouts;
  std::map<std::string, std::string> texts;
};

}  // namespace qm::test

#include "core/mgr_lang.h"
#include "core/mgr_res.h"

namespace qm::test {

// A headless engine of 640 x 960 over the game's real resource tree (build/res) in English.
class RealResFixture : public ::testing::Test {
 protected:
  explicit RealResFixture(const std::string& language = "en") {
    mgr_res::bind(&res);
    mgr_lang::bind(&lang);
    mgr_tui::bind(&tui);
    lang.setLanguage(language);
  }
  // Taps the centre of an object on the screen and lets the touch run through.
  void tapOn(const DisplayObject& o) {
    const auto c = o.contentBounds().centre();
    engine.tap(c.x, c.y);
    engine.step(3);
  }
  void ms(double t) { engine.step(static_cast<int>(t / Engine::kFrameMs) + 1); }

  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 960}};
  mgr_res res{QM_RES_DIR};
  mgr_lang lang;
  mgr_tui tui;
};

}  // namespace qm::test
