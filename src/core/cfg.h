#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/log.h"
#include "core/managed.h"

// The per-store configuration table, built once from "dat/cfgex.jsn" of the resource tree.
// Each entry of the file carries one value per store; the table holds the running store's.
// Flags (entries of type "bool") read as booleans; an absent flag is false.
class cfg final : public Managed<cfg> {
 public:
  using json = nlohmann::json;

  cfg() = default;

  // The store whose values are taken: "google" on Android, else the build's store target
  // with "none" (no store, as on the desktop) read as "apple".
  [[nodiscard]] static std::string storeFor(bool android, std::string_view buildTarget);

  // Reads and resolves the file (plain, scrambled, or with a byte-order mark). A file that is
  // missing or does not decode leaves the table empty; returns false then.
  bool loadFile(const std::filesystem::path& file, std::string_view store = "apple");
  // The same from the file's content.
  bool loadText(std::string_view content, std::string_view store = "apple");

  [[nodiscard]] bool has(const std::string& key) const { return values_.contains(key); }
  // The resolved value, null when absent.
  [[nodiscard]] json get(const std::string& key) const;
  [[nodiscard]] std::string getStr(const std::string& key) const;
  [[nodiscard]] bool getBool(const std::string& key) const;
  [[nodiscard]] double getNumber(const std::string& key) const;
  // The logger's switches ("debug", "debugprint", "debuglog", "errorprint", "errorlog").
  [[nodiscard]] Logger::Flags logFlags() const;
  // The same from the bound table, all off when none is bound.
  [[nodiscard]] static Logger::Flags boundLogFlags();
  // Overrides one value (tests, command-line options).
  void setValue(const std::string& key, json value) { values_[key] = std::move(value); }

  [[nodiscard]] const json& cfgex() const { return cfgex_; }
  [[nodiscard]] const std::string& targetappstore() const { return targetappstore_; }

  // Keys whose values never reach the console or a log.
  [[nodiscard]] static bool isSecret(std::string_view key);

  // Run-time flag of the main menu: true for guest play, unset before the player chooses.
  std::optional<bool> guest;

 private:
  json cfgex_;
  json values_ = json::object();
  std::string targetappstore_;
};
