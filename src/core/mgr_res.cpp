#include "core/mgr_res.h"

#include "core/enc.h"
#include "core/log.h"
#include "core/sptools.h"
#include "platform/files/files.h"

mgr_res::mgr_res(std::filesystem::path resourceDir) : dir_(std::move(resourceDir)) {}

namespace {
std::function<std::string()>& languageSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

std::string mgr_res::language() {
  const auto& source = languageSource();
  return source ? source() : std::string("en");
}

void mgr_res::setLanguageSource(std::function<std::string()> source) {
  languageSource() = std::move(source);
}

bool mgr_res::safeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.find('\0') != std::string_view::npos) return false;
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

std::string mgr_res::getFileName(std::string_view name) const {
  if (!safeName(name)) {
    log::debug("mgr_res: refused resource name outside the tree", std::string(name));
    return "";
  }
  if (name.size() > 4) {
    const std::string variant = std::string(name.substr(0, name.size() - 4)) + "_" + language() +
                                std::string(name.substr(name.size() - 4));
    if (sptools::fileExists(variant, dir_)) return variant;
  }
  return std::string(name);
}

std::filesystem::path mgr_res::getFullPath(std::string_view name) const {
  const std::string fn = getFileName(name);
  return fn.empty() ? std::filesystem::path() : dir_ / fn;
}

mgr_res::FileName mgr_res::getFileNameArray(std::string_view name) const {
  return {getFileName(name), dir_};
}

std::optional<std::string> mgr_res::getResString(std::string_view name) const {
  const auto path = getFullPath(name);
  if (path.empty()) return std::nullopt;
  qm::files::noteContentOpen(path);
  return sptools::loadStringfromFile(path);
}

mgr_res::json mgr_res::readObjfromFile(std::string_view name) const {
  auto text = getResString(name);
  if (!text) return json();
  return sptools::safeJsnDecode(enc::unwrap(*text), name);
}
