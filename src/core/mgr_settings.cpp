#include "core/mgr_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "core/cfg.h"
#include "core/enc.h"
#include "core/log.h"
#include "core/sptools.h"
#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace {
std::string stamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

mgr_settings::mgr_settings(Options options) : options_(std::move(options)) {}

fs::path mgr_settings::file() const { return options_.documentsDir / "settings.jsn"; }
fs::path mgr_settings::tempFile() const { return options_.temporaryDir / "settings.jsn"; }

bool mgr_settings::writeScrambled() {
  return cfg::bound() && cfg::instance().getBool("settings_compressed") &&
         !cfg::instance().getBool("debug");
}

std::string mgr_settings::encode(const json& store) {
  const std::string compact = store.dump(-1, ' ', false, json::error_handler_t::replace);
  std::string out;
  out.reserve(compact.size() + compact.size() / 8);
  bool inText = false;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    const char c = compact[i];
    out += c;
    if (inText) {
      if (c == '\\' && i + 1 < compact.size()) {
        out += compact[++i];
      } else if (c == '"') {
        inText = false;
      }
    } else if (c == '"') {
      inText = true;
    } else if (c == ',') {
      out += "\r\n";
    }
  }
  return out;
}

mgr_settings::json mgr_settings::decodeContent(const std::string& content) {
  json v = sptools::safeJsnDecode(enc::unwrap(content), "settings.jsn");
  return v.is_object() ? v : json();
}

namespace {

// Flushes the folder that holds `file`, so that a rename in it is on the disk.
bool syncFolder(const fs::path& file) {
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = qm::files::syncFunction()(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool mgr_settings::writeAtomically(const fs::path& file, const std::string& content,
                                   bool keepBackup) {
  const fs::path tmp = fs::path(file) += ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // The content reaches the disk before the name does; otherwise a power cut can leave an
  // empty file under the new name.
  const bool synced = qm::files::syncFunction()(fd) == 0;
  if (::close(fd) != 0 || !synced) {
    ::unlink(tmp.c_str());
    return false;
  }
  if (keepBackup) {
    // The file about to be replaced becomes the backup: a hard link, so the live file is
    // never missing at any instant.
    const fs::path bak = fs::path(file) += ".bak";
    std::error_code ec;
    if (fs::exists(file, ec)) {
      fs::remove(bak, ec);
      fs::create_hard_link(file, bak, ec);
      if (ec) fs::copy_file(file, bak, fs::copy_options::overwrite_existing, ec);
    }
  }
  // The folder's entries (the backup link included) are flushed before the rename and the
  // rename itself after it.
  if (!syncFolder(file) || ::rename(tmp.c_str(), file.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return syncFolder(file);
}

void mgr_settings::init() {
  load();
  countLaunch();
}

void mgr_settings::countLaunch() { setInt("launchTimes", getInt("launchTimes") + 1); }

void mgr_settings::load() {
  store_ = json::object();
  const fs::path main = file();
  std::error_code ec;
  if (!fs::exists(main, ec)) return;  // first launch
  auto content = sptools::loadStringfromFile(main);
  json decoded = content ? decodeContent(*content) : json();
  if (decoded.is_object()) {
    store_ = std::move(decoded);
    return;
  }
  // Never overwrite the player's file blindly: keep it for inspection and recover what we can.
  fs::path aside = fs::path(main) += ".corrupt-" + stamp();
  for (int n = 1; fs::exists(aside, ec); ++n) aside = fs::path(main) += ".corrupt-" + stamp() + "-" + std::to_string(n);
  fs::rename(main, aside, ec);
  const fs::path bak = fs::path(main) += ".bak";
  auto backup = sptools::loadStringfromFile(bak);
  json restored = backup ? decodeContent(*backup) : json();
  if (restored.is_object()) {
    store_ = std::move(restored);
    log::error("settings.jsn does not decode; kept aside as", aside.filename().string(),
               "restored the backup");
  } else {
    log::error("settings.jsn does not decode; kept aside as", aside.filename().string(),
               "starting fresh");
  }
}

void mgr_settings::save() {
  store_["key"] = options_.deviceId;
  const double ver = sptools::toNumber(store_.value("sync_ver", json())).value_or(0);
  // A counter beyond any real count (a broken file) starts again rather than overflow.
  store_["sync_ver"] = (std::fabs(ver) < 9e15 ? static_cast<long long>(ver) : 0) + 1;
  std::string text = encode(store_);
  if (writeScrambled()) text = enc::wrap(text);
  std::error_code ec;
  fs::create_directories(options_.documentsDir, ec);
  if (!writeAtomically(file(), text, /*keepBackup=*/true))
    log::error("settings.jsn could not be written", std::strerror(errno));
}

mgr_settings::json mgr_settings::get(const std::string& key) const {
  auto it = store_.find(key);
  return it == store_.end() ? json() : *it;
}

std::string mgr_settings::getStr(const std::string& key) const {
  auto it = store_.find(key);
  if (it == store_.end() || it->is_null()) return "";
  return sptools::toText(*it);
}

double mgr_settings::getInt(const std::string& key) const {
  auto it = store_.find(key);
  if (it == store_.end()) return 0;
  return sptools::toNumber(*it).value_or(0);
}

bool mgr_settings::getBool(const std::string& key) const {
  auto it = store_.find(key);
  if (it == store_.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_number()) return it->get<double>() > 0;
  if (it->is_string()) {
    const auto& s = it->get_ref<const std::string&>();
    return s == "TRUE" || s == "True" || s == "true";
  }
  return false;
}

std::string mgr_settings::getBoolStr(const std::string& key) const {
  return getBool(key) ? "true" : "false";
}

void mgr_settings::set(const std::string& key, const json& value, bool noSave) {
  if (key.empty()) return;
  if (value.is_null())
    store_.erase(key);
  else
    store_[key] = value;
  if (!noSave) save();
}

void mgr_settings::setInt(const std::string& key, const json& value, bool noSave) {
  json v = 0;
  if (value.is_number_integer() || value.is_number_unsigned()) {
    v = value;
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    // Whole numbers stay whole in the file.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
      v = static_cast<long long>(d);
    else if (std::isfinite(d))
      v = d;
  }
  set(key, v, noSave);
}

void mgr_settings::incInt(const std::string& key, bool noSave) {
  setInt(key, getInt(key) + 1, noSave);
}
void mgr_settings::decInt(const std::string& key) { setInt(key, getInt(key) - 1); }

void mgr_settings::clear() {
  store_ = json::object();
  save();
}

void mgr_settings::saveToTemp() {
  store_["key"] = options_.deviceId;
  std::error_code ec;
  fs::create_directories(options_.temporaryDir, ec);
  if (!writeAtomically(tempFile(), encode(store_))) log::console("save temp settings failed");
}

void mgr_settings::loadFromTemp() {
  std::error_code sizeEc;
  const auto size = fs::file_size(tempFile(), sizeEc);
  auto content = sizeEc ? std::nullopt : sptools::loadStringfromFile(tempFile());
  if (!content) {
    log::console("load temp settings failed");
    return;
  }
  // A copy from the network is adopted only when it is the store's shape: one object of
  // scalar values, of a size a store can reach.
  json copy = size <= kMaxCloudCopyBytes
                  ? sptools::safeJsnDecode(enc::unwrap(*content), "cloud copy")
                  : json();
  // Numbers beyond any counter of the game are refused too: a cast of one to an integer, as
  // every reader of a counter makes, would be undefined.
  const bool flat = copy.is_object() && std::all_of(copy.begin(), copy.end(), [](const json& v) {
                      return v.is_primitive() &&
                             (!v.is_number() || std::fabs(v.get<double>()) <= 9e15);
                    });
  if (flat) {
    const double local = sptools::toNumber(store_.value("sync_ver", json())).value_or(0);
    const double remote = sptools::toNumber(copy.value("sync_ver", json())).value_or(0);
    if (local < remote) {
      log::console("change settings " + sptools::numberText(local) + " " +
                   sptools::numberText(remote));
      store_ = std::move(copy);
    } else {
      // The player id stays out of the log.
      log::console("local ver newer! " + sptools::numberText(local) + " " +
                   sptools::numberText(remote));
    }
  } else {
    log::console("load decoded error");
  }
  std::error_code ec;
  fs::remove(tempFile(), ec);
}
