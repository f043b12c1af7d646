/*
 * Picks one of two languages, merges four JSON tables into one key-to-text object and fills
 * placeholders in the texts it hands out. init settles the language and passes it to setLanguage,
 * which names the files and calls load. The resource manager asks this class for the language
 * while load reads through it, so the language must be set before loading.
 */
#include "core/mgr_lang.h"

#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"

namespace {
// Resource variants follow the bound table's language.
const bool kLanguageSourceInstalled = [] {
  // Runs during static initialisation, before a manager exists; the bound check is made at every
  // call, so names resolve as "en" until one is bound.
  mgr_res::setLanguageSource(
      [] { return mgr_lang::bound() ? mgr_lang::instance().getLang() : std::string("en"); });
  return true;
}();

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the placeholder
  // cannot loop forever.
  for (std::size_t pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
}
}  // namespace

mgr_lang::mgr_lang(Options options) : options_(std::move(options)) {}

std::string mgr_lang::fromDeviceLanguage(std::string_view d) {
  if (d == "Chinese (Simplified, PRC)" || d == "中文" || d == "zh_CN" || d == "zh-Hans_CN" ||
      d == "zh-CN" || d == "zh-Hans-CN")
    return "zh";
  return "en";
}

void mgr_lang::init() {
  language_ = fromDeviceLanguage(options_.deviceLanguage.empty() ? "en" : options_.deviceLanguage);
  if (mgr_settings::bound()) {
    // The stored choice reaches file names, so only the two known codes are taken.
    const std::string stored = mgr_settings::instance().getStr("lang");
    if (stored == "zh" || stored == "en") language_ = stored;
  }
  // Comes after the stored choice and so overrides it.
  if (options_.android) language_ = "zh";
  setLanguage(language_);
}

void mgr_lang::setLanguage(std::string code) {
  language_ = code == "zh" ? "zh" : "en";
  // Order matters: load lets a later file overwrite equal keys of an earlier one, so the language
  // files win over the common ones.
  files_ = {"lang/lang.jsn", "lang/clang.jsn", "lang/lang_" + language_ + ".jsn",
            "lang/clang_" + language_ + ".jsn"};
  load();
}

void mgr_lang::load() {
  strings_ = json::object();
  if (!mgr_res::bound()) return;
  for (const std::string& f : files_) {
    const json table = mgr_res::instance().readObjfromFile(f);
    if (!table.is_object()) continue;
    for (const auto& [k, v] : table.items()) {
      std::string text = v.is_string() ? v.get<std::string>() : sptools::toText(v);
      replaceAll(text, "<br>", "\n");
      strings_[k] = std::move(text);
    }
  }
}

std::string mgr_lang::getString(const Keys& keys, const std::vector<json>& values) const {
  std::string text;
  // A present key ends the search even when its text is empty.
  for (const std::string& k : keys.keys) {
    auto it = strings_.find(k);
    if (it != strings_.end()) {
      text = it->get<std::string>();
      break;
    }
  }
  if (!values.empty() && values.front().is_object()) {
    for (const auto& [name, v] : values.front().items())
      replaceAll(text, "{" + name + "}", sptools::toText(v));
    return text;
  }
  for (std::size_t n = 1; n <= 9 && n <= values.size(); ++n) {
    if (values[n - 1].is_null()) continue;
    replaceAll(text, "{" + std::to_string(n) + "}", sptools::toText(values[n - 1]));
  }
  return text;
}
