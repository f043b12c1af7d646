/*
 * Maps logical resource names to files, preferring a language variant, and decodes JSON from them.
 * Reads go through getFileName, which refuses names that leave the tree and remembers each answer.
 * Decoded values are cached under the resolved name, and these caches hold until forgetCache
 * empties them.
 */
#include "core/mgr_res.h"

#include "core/enc.h"
#include "core/log.h"
#include "core/sptools.h"
#include "platform/files/files.h"

mgr_res::mgr_res(std::filesystem::path resourceDir) : dir_(std::move(resourceDir)) {}

namespace {
std::function<std::string()>& languageSource() {
  // Built on first use, so another file's static initialiser can install a source whatever the
  // initialisation order.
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
  // Compares whole path parts: "dat/../x" is refused while "dat/a..b" passes.
  for (const auto& part : std::filesystem::path(name))
    if (part == "..") return false;
  return true;
}

std::string mgr_res::getFileName(std::string_view name) const {
  if (!safeName(name)) {
    log::debug("mgr_res: refused resource name outside the tree", std::string(name));
    return "";
  }
  const std::string lang = language();
  // The language is part of the key, so switching it needs no clearing.
  std::string key = lang + "|" + std::string(name);
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  std::string fn(name);
  if (name.size() > 4) {
    // The last four characters count as the extension: with "zh", "dat/items.jsn" is tried as
    // "dat/items_zh.jsn".
    const std::string variant = std::string(name.substr(0, name.size() - 4)) + "_" + lang +
                                std::string(name.substr(name.size() - 4));
    if (sptools::fileExists(variant, dir_)) fn = variant;
  }
  resolved_.emplace(std::move(key), fn);
  return fn;
}

void mgr_res::forgetCache() const {
  resolved_.clear();
  decoded_.clear();
  sheets_.clear();
}

std::filesystem::path mgr_res::getFullPath(std::string_view name) const {
  const std::string fn = getFileName(name);
  // A refused name must give an empty path, as joining "" would yield the directory itself.
  return fn.empty() ? std::filesystem::path() : dir_ / fn;
}

mgr_res::FileName mgr_res::getFileNameArray(std::string_view name) const {
  return {getFileName(name), dir_};
}

std::optional<std::string> mgr_res::getResString(std::string_view name) const {
  const auto path = getFullPath(name);
  if (path.empty()) return std::nullopt;
  auto text = sptools::loadStringfromFile(path);
  if (text) qm::files::noteContentOpen(path);
  return text;
}

std::shared_ptr<const mgr_res::json> mgr_res::readShared(std::string_view name) const {
  const std::string fn = getFileName(name);
  if (auto it = decoded_.find(fn); it != decoded_.end()) return it->second;
  auto text = getResString(name);
  auto value = std::make_shared<const json>(
      text ? sptools::safeJsnDecode(enc::unwrap(*text), name) : json());
  // A missing or undecodable file is stored as null too, so a file added later stays unseen until
  // forgetCache. Refused names share the name "" and are not stored.
  if (!fn.empty()) decoded_.emplace(fn, value);
  return value;
}

// Returns a copy, which the caller may change without touching the cached value.
mgr_res::json mgr_res::readObjfromFile(std::string_view name) const { return *readShared(name); }
