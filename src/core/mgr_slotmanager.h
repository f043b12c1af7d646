#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "core/managed.h"

// A numbered key and value store in its own file ("save_<n>.jsn" in the documents
// directory), bound to the device that wrote it.
class SaveSlot final {
 public:
  using json = nlohmann::json;

  SaveSlot(std::filesystem::path documentsDir, std::string deviceId);

  [[nodiscard]] const std::string& getKey() const { return deviceId_; }
  // Reads slot n; a slot of another device, a missing file or one that does not decode is
  // wiped to a blank slot and saved at once.
  void load(int n);
  void save();
  void clear(int n);
  // Refuses the reserved key "key".
  bool set(const std::string& key, const json& value);
  [[nodiscard]] json get(const std::string& key) const;
  [[nodiscard]] double getInt(const std::string& key) const;
  [[nodiscard]] bool getBool(const std::string& key) const;

  [[nodiscard]] int idx() const { return idx_; }
  [[nodiscard]] const json& data() const { return data_; }
  [[nodiscard]] std::filesystem::path file() const;

 private:
  std::filesystem::path dir_;
  std::string deviceId_;
  int idx_ = -1;
  json data_;
};

class mgr_slotmanager final : public Managed<mgr_slotmanager> {
 public:
  mgr_slotmanager(std::filesystem::path documentsDir, std::string deviceId)
      : dir_(std::move(documentsDir)), deviceId_(std::move(deviceId)) {}
  [[nodiscard]] SaveSlot newSlot() const { return SaveSlot(dir_, deviceId_); }
  void setDeviceId(std::string id) { deviceId_ = std::move(id); }

 private:
  std::filesystem::path dir_;
  std::string deviceId_;
};
