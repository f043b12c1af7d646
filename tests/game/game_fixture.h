#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/mgr_settings.h"
#include "game/mgr_game.h"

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

// A fresh settings store and game model over the small fixture tables. Tips are recorded
// instead of shown; texts are their keys with the values after them.
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mgr_settings::bind(&settings);
    mgr_game::bind(&game);
    game.text = [](const std::string& key, const std::vector<std::string>& values) {
      std::string s = key;
      for (const auto& v : values) s += " " + v;
      return s;
    };
    game.tipView = [this](const std::string& text) { tips.push_back(text); };
    game.seedRandom(7);
    game.init(fixtureReader());
  }

  [[nodiscard]] std::string str(const std::string& key) const { return settings.getStr(key); }
  // How many times the store has been written (its save counter).
  [[nodiscard]] double saves() const { return settings.getInt("sync_ver"); }

  mgr_settings settings;
  mgr_game game;
  std::vector<std::string> tips;
};
