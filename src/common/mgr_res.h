#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "common/managed.h"

// Logical resource names ("images/mask.png", "dat/items.jsn") relative to the resource tree,
// resolved to a language variant ("images/mask_zh.png") when one exists. Names that try to
// leave the tree (absolute, or with a ".." part) resolve to nothing.
class mgr_res final : public Managed<mgr_res> {
 public:
  using json = nlohmann::json;

  explicit mgr_res(std::filesystem::path resourceDir);

  // The resolved logical name: the variant for the current language when it exists, else the
  // name itself; "" for a name outside the tree.
  [[nodiscard]] std::string getFileName(std::string_view name) const;
  // The resolved file as a full path (empty for a name outside the tree).
  [[nodiscard]] std::filesystem::path getFullPath(std::string_view name) const;
  struct FileName {
    std::string fn;
    std::filesystem::path dir;
  };
  [[nodiscard]] FileName getFileNameArray(std::string_view name) const;

  [[nodiscard]] std::optional<std::string> getResString(std::string_view name) const;
  // Plain or scrambled JSON, byte-order mark skipped; null when missing or undecodable.
  [[nodiscard]] json readObjfromFile(std::string_view name) const;

  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
  // The language code of the variants: `mgr_lang`'s when bound, else "en".
  [[nodiscard]] static std::string language();
  // True when a logical name stays inside the tree.
  [[nodiscard]] static bool safeName(std::string_view name);

 private:
  std::filesystem::path dir_;
};
