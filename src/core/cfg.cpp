#include "core/cfg.h"

#include <algorithm>
#include <iostream>

#include "core/enc.h"
#include "core/sptools.h"

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

std::string cfg::storeFor(bool android, std::string_view buildTarget) {
  if (android) return "google";
  if (buildTarget.empty() || buildTarget == "none") return "apple";
  return std::string(buildTarget);
}

bool cfg::isSecret(std::string_view key) {
  const std::string k = lower(std::string(key));
  return k.find("password") != std::string::npos || k.find("pswd") != std::string::npos ||
         k.find("sign") != std::string::npos || k.find("secret") != std::string::npos;
}

bool cfg::loadFile(const std::filesystem::path& file, std::string_view store) {
  auto text = sptools::loadStringfromFile(file);
  if (!text) {
    targetappstore_ = std::string(store);
    cfgex_ = json();
    values_ = json::object();
    return false;
  }
  return loadText(*text, store);
}

bool cfg::loadText(std::string_view content, std::string_view store) {
  targetappstore_ = std::string(store);
  values_ = json::object();
  cfgex_ = sptools::safeJsnDecode(enc::unwrap(content), "res/dat/cfgex.jsn");
  if (!cfgex_.is_object()) {
    std::cout << "cfg: configuration does not decode; every key reads as absent\n";
    return false;
  }
  for (const auto& [key, entry] : cfgex_.items()) {
    if (!entry.is_object()) continue;
    json value;
    if (entry.contains(targetappstore_)) {
      value = entry[targetappstore_];
      if (value.is_string() && value.get_ref<const std::string&>().empty())
        value = entry.contains("default") ? entry["default"] : json("");
    }
    const bool isFlag = entry.contains("type") && entry["type"].is_string() &&
                        lower(entry["type"].get<std::string>()) == "bool";
    if (isFlag) {
      const bool on = (value.is_string() && lower(value.get<std::string>()) == "true") ||
                      (value.is_boolean() && value.get<bool>());
      values_[key] = on;
    } else if (!value.is_null()) {
      values_[key] = value;
    } else {
      continue;
    }
    std::cout << "cfg " << key << " = " << (isSecret(key) ? "***" : sptools::toText(values_[key]))
              << '\n';
  }
  return true;
}

cfg::json cfg::get(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? json() : *it;
}

std::string cfg::getStr(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : sptools::toText(*it);
}

bool cfg::getBool(const std::string& key) const {
  auto it = values_.find(key);
  return it != values_.end() && it->is_boolean() && it->get<bool>();
}

double cfg::getNumber(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : sptools::toNumber(*it).value_or(0);
}

Logger::Flags cfg::logFlags() const {
  Logger::Flags f;
  f.debug = getBool("debug");
  f.debugprint = getBool("debugprint");
  f.debuglog = getBool("debuglog");
  f.errorprint = getBool("errorprint");
  f.errorlog = getBool("errorlog");
  return f;
}

Logger::Flags cfg::boundLogFlags() { return bound() ? instance().logFlags() : Logger::Flags{}; }
