/*
 * Serves frame data and name lookups from packed sheet descriptors, each read on first query and
 * kept in memory.
 */
#include "battle/texture_sheets.h"

#include "core/mgr_res.h"
#include "platform/core/log.h"
#include "platform/json/json.h"

namespace qm {

void SheetDescriptorFile::load() const {
  if (loaded_ || !mgr_res::bound()) return;
  // Set before reading, so a failed read is logged once and not retried. Without a bound mgr_res
  // it stays false and a later query tries again.
  loaded_ = true;
  const auto desc = mgr_res::instance().readObjfromFile(name_);
  if (!desc.is_object() || !desc.contains("options") || !desc["options"].is_object()) {
    logWarn("sheet " + name_ + " is missing or unreadable");
    return;
  }
  sheet_ = desc["options"];
  if (desc.contains("names") && desc["names"].is_object()) names_ = desc["names"];
}

const nlohmann::json& SheetDescriptorFile::getSheet() const {
  load();
  return sheet_;
}

std::optional<int> SheetDescriptorFile::getFrameIndex(const std::string& name) const {
  load();
  auto it = names_.find(name);
  if (it == names_.end()) return std::nullopt;
  return checkedInt(*it, {1, INT_MAX});
}

const SheetDescriptorFile& texture_clouds() {
  // Built on the first call and shared by all callers.
  static const SheetDescriptorFile sheet("images/texture_clouds.jsn");
  return sheet;
}

const SheetDescriptorFile& texture_cube() {
  static const SheetDescriptorFile sheet("images/texture_cube.jsn");
  return sheet;
}

}  // namespace qm
