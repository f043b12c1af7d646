#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/managed.h"

// The one lasting state of the game: a flat map from key to value, written whole to
// "settings.jsn" in the documents directory on every change. Writes are atomic (a temporary
// file renamed over the old one), so a crash at any moment leaves the old or the new file.
// The previous good file is kept as "settings.jsn.bak"; a file that does not decode is moved
// aside as "settings.jsn.corrupt-<time>" and the store falls back to the backup.
class mgr_settings final : public Managed<mgr_settings> {
 public:
  using json = nlohmann::json;

  struct Options {
    std::filesystem::path documentsDir;
    std::filesystem::path temporaryDir;
    std::string deviceId;
  };

  explicit mgr_settings(Options options);

  // Loads the store, then counts the launch.
  void init();
  void load();
  // Raises "launchTimes" by one (which saves).
  void countLaunch();
  void save();

  // The stored value, null when absent.
  [[nodiscard]] json get(const std::string& key) const;
  // "" when absent; numbers in their usual decimal form; booleans "true"/"false".
  [[nodiscard]] std::string getStr(const std::string& key) const;
  // 0 when absent or not numeric; a numeric text counts as its number; nothing is rounded.
  [[nodiscard]] double getInt(const std::string& key) const;
  // Booleans as stored, numbers above 0, and exactly "TRUE", "True" or "true".
  [[nodiscard]] bool getBool(const std::string& key) const;
  [[nodiscard]] std::string getBoolStr(const std::string& key) const;

  // Stores the value (null removes the key), then saves unless `noSave`. An empty key does
  // nothing.
  void set(const std::string& key, const json& value, bool noSave = false);
  // A value that is not a number (a numeric text included) becomes 0.
  void setInt(const std::string& key, const json& value, bool noSave = false);
  void incInt(const std::string& key, bool noSave = false);
  void decInt(const std::string& key);
  void clear();

  [[nodiscard]] const std::string& getKey() const { return options_.deviceId; }
  // A start that puts its first frame up first learns the device id behind it.
  void setDeviceId(std::string id) { options_.deviceId = std::move(id); }
  [[nodiscard]] const json& store() const { return store_; }
  [[nodiscard]] std::filesystem::path file() const;

  // The cloud copy: a plain "settings.jsn" in the temporary directory (does not raise
  // `sync_ver`), and its adoption when its `sync_ver` is higher than the local one.
  // A copy larger than this, or not one object of scalars, is never adopted.
  static constexpr std::uintmax_t kMaxCloudCopyBytes = 4u << 20;
  void saveToTemp();
  void loadFromTemp();
  [[nodiscard]] std::filesystem::path tempFile() const;

  // The store's text form: compact JSON with CR LF after every separator comma.
  [[nodiscard]] static std::string encode(const json& store);
  // Writes `content` to `file` atomically and durably: the new file is flushed to the disk
  // before it takes the name, and the folder after, so a power cut leaves the old file or the
  // new one whole. False when any step fails; a failure before the rename leaves the old file.
  static bool writeAtomically(const std::filesystem::path& file, const std::string& content,
                              bool keepBackup = false);
  // Decodes settings-file content (scrambled or plain); null when it is not an object.
  [[nodiscard]] static json decodeContent(const std::string& content);
  // Whether files are written scrambled: `settings_compressed` on and `debug` off.
  [[nodiscard]] static bool writeScrambled();

 private:
  Options options_;
  json store_ = json::object();
};
