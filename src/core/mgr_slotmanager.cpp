/*
 * Keeps one save slot at a time as a JSON object in memory and writes it whole to its file. load()
 * or clear() has to pick the slot number first, as the file name depends on it. set() changes
 * memory only, so the caller saves afterwards.
 */
#include "core/mgr_slotmanager.h"

#include <ctime>

#include "core/enc.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"

SaveSlot::SaveSlot(std::filesystem::path documentsDir, std::string deviceId)
    : dir_(std::move(documentsDir)), deviceId_(std::move(deviceId)) {}

std::filesystem::path SaveSlot::file() const {
  return dir_ / ("save_" + std::to_string(idx_) + ".jsn");
}

void SaveSlot::load(int n) {
  idx_ = n;
  auto content = sptools::loadStringfromFile(file());
  data_ =
      content ? sptools::safeJsnDecode(enc::unwrap(*content), file().filename().string()) : json();
  // The object test has to come first, because value() throws on other JSON types.
  if (!data_.is_object() || data_.value("key", json()) != json(deviceId_)) {
    data_ = json();
    save();
  }
  // Stays in memory until the next save(); data_ is an object by now, since save() turns a null
  // into a blank slot.
  data_["lasttime"] = static_cast<long long>(std::time(nullptr));
}

void SaveSlot::save() {
  if (!data_.is_object() || data_.empty()) data_ = json{{"blank", true}};
  data_["key"] = deviceId_;
  std::string text = data_.dump(-1, ' ', false, json::error_handler_t::replace);
  if (mgr_settings::writeScrambled()) text = enc::wrap(text);
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  mgr_settings::writeAtomically(file(), text);
}

void SaveSlot::clear(int n) {
  idx_ = n;
  data_ = json();
  save();
}

bool SaveSlot::set(const std::string& key, const json& value) {
  // load() wipes a slot whose "key" differs from the device id, so callers may not change it.
  if (key == "key") return false;
  if (!data_.is_object()) data_ = json::object();
  data_[key] = value;
  data_.erase("blank");
  return true;
}

SaveSlot::json SaveSlot::get(const std::string& key) const {
  if (!data_.is_object()) return json();
  auto it = data_.find(key);
  return it == data_.end() ? json() : *it;
}

double SaveSlot::getInt(const std::string& key) const {
  return sptools::toNumber(get(key)).value_or(0);
}

bool SaveSlot::getBool(const std::string& key) const {
  const json v = get(key);
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() > 0;
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    return s == "TRUE" || s == "True" || s == "true";
  }
  return false;
}
