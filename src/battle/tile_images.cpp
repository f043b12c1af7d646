#include "battle/tile_images.h"

#include <map>
#include <set>

#include "common/mgr_res.h"
#include "platform/core/log.h"
#include "platform/display/image.h"
#include "platform/display/image_sheet.h"

namespace qm {

std::string resourcePath(const std::string& name) {
  if (mgr_res::bound()) return mgr_res::instance().getFullPath(name).string();
  return name;
}

DisplayPtr resourceImage(const std::string& name) { return Image::create(resourcePath(name)); }

namespace {

struct IconSheet {
  ImageSheetPtr sheet;
  std::map<std::string, int> index;
  std::string dir;
};

IconSheet& iconSheet() {
  static IconSheet cache;
  const std::string dir = mgr_res::bound() ? mgr_res::instance().dir().string() : "";
  if (cache.sheet && cache.dir == dir) return cache;
  cache = IconSheet{};
  cache.dir = dir;
  if (!mgr_res::bound()) return cache;
  const auto desc = mgr_res::instance().readObjfromFile("images/texture_icon.jsn");
  if (!desc.is_object() || !desc.contains("options")) {
    logWarn("board: images/texture_icon.jsn is missing or unreadable; tiles show empty");
    return cache;
  }
  std::vector<SheetFrame> frames;
  for (const auto& f : desc["options"].value("frames", nlohmann::json::array())) {
    SheetFrame s;
    s.x = f.value("x", 0), s.y = f.value("y", 0), s.width = f.value("width", 0), s.height = f.value("height", 0);
    if (f.contains("sourceWidth")) {
      s.trimmed = true;
      s.sourceX = f.value("sourceX", 0), s.sourceY = f.value("sourceY", 0);
      s.sourceWidth = f.value("sourceWidth", 0), s.sourceHeight = f.value("sourceHeight", 0);
    }
    frames.push_back(s);
  }
  if (desc.contains("names") && desc["names"].is_object())
    for (auto it = desc["names"].begin(); it != desc["names"].end(); ++it)
      if (it.value().is_number_integer()) cache.index[it.key()] = it.value().get<int>();
  cache.sheet = ImageSheet::create(resourcePath("images/texture_icon.png"), std::move(frames));
  return cache;
}

}  // namespace

DisplayPtr itemIconImage(const std::string& name) {
  IconSheet& s = iconSheet();
  auto it = s.index.find(name);
  if (!s.sheet || it == s.index.end()) {
    static std::set<std::string> told;
    if (told.insert(name).second) logWarn("board: no icon frame named \"" + name + "\"");
    return Image::create(std::string());
  }
  auto img = Image::create(s.sheet, it->second);
  return img;
}

}  // namespace qm
