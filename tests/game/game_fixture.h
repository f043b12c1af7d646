#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/random.h"
#include "support/test_app.h"

// Reads data tables from a folder of the source tree ("tests/fixtures" or "res").
inline JsonReader folderReader(const std::string& dir) {
  return [dir](const std::string& file) -> std::optional<nlohmann::json> {
    std::ifstream in(dir + "/" + file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    auto v = nlohmann::json::parse(ss.str(), nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    return v;
  };
}

inline JsonReader fixtureReader() { return folderReader(std::string(QM_SOURCE_DIR) + "/tests/fixtures"); }

// Fresh core services over a temp folder and a game model over the small fixture tables.
// Tips are recorded as their key followed by their values instead of shown.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr_game::bind(&game);
    game.tipView = [this](const std::string& key, const std::vector<std::string>& values) {
      std::string s = key;
      for (const auto& v : values) s += " " + v;
      tips.push_back(s);
    };
    qm::Random::global().seed(7);
    game.init(fixtureReader());
  }

  [[nodiscard]] std::string str(const std::string& key) const { return settings.getStr(key); }
  // How many times the store has been written (its save counter).
  [[nodiscard]] double saves() const { return settings.getInt("sync_ver"); }

  CoreServices core;
  mgr_settings& settings = mgr_settings::instance();
  mgr_game game;
  std::vector<std::string> tips;
};
