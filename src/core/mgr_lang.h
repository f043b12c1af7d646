#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/managed.h"

// The language table: key to text in the current language ("zh" or "en"), merged from up to
// four files; `getString` fills "{1}".."{9}" or named "{key}" placeholders.
class mgr_lang final : public Managed<mgr_lang> {
 public:
  using json = nlohmann::json;

  struct Options {
    std::string deviceLanguage;  // the UI language the device reports ("" for none)
    bool android = false;
  };

  mgr_lang() : mgr_lang(Options()) {}
  explicit mgr_lang(Options options);

  // Chooses the language (device, then the stored "lang", accepted only as "zh" or "en")
  // and loads the table.
  void init();
  void load();
  // Forces a language without consulting the device or the store (tests, "--lang").
  void setLanguage(std::string code);

  [[nodiscard]] const std::string& getLang() const { return language_; }
  [[nodiscard]] bool stringExists(const std::string& key) const { return strings_.contains(key); }
  [[nodiscard]] const json& strings() const { return strings_; }
  [[nodiscard]] const std::array<std::string, 4>& files() const { return files_; }

  // A key, or a list of keys of which the first present one wins.
  struct Keys {
    std::vector<std::string> keys;
    Keys(const char* k) : keys{k} {}                    // NOLINT: implicit on purpose
    Keys(std::string k) : keys{std::move(k)} {}         // NOLINT
    Keys(std::string_view k) : keys{std::string(k)} {}  // NOLINT
    Keys(std::vector<std::string> ks) : keys(std::move(ks)) {}  // NOLINT
    Keys(std::initializer_list<std::string> ks) : keys(ks) {}   // NOLINT
  };
  // Values: up to nine positional ones (null leaves its placeholder), or one object of named
  // values. Never fails; a missing key gives "".
  [[nodiscard]] std::string getString(const Keys& keys, const std::vector<json>& values = {}) const;
  template <class... V>
  [[nodiscard]] std::string getString(const Keys& keys, const json& first, V&&... rest) const {
    return getString(keys, std::vector<json>{first, json(std::forward<V>(rest))...});
  }

  // The device UI language mapped to "zh" or "en".
  [[nodiscard]] static std::string fromDeviceLanguage(std::string_view device);

 private:
  Options options_;
  std::string language_ = "en";
  std::array<std::string, 4> files_;
  json strings_ = json::object();
};
