#include "battle/tile_images.h"

#include <filesystem>

#include "core/mgr_audio.h"
#include "core/mgr_res.h"
#include "platform/display/image.h"
#include "platform/display/texture.h"

namespace qm {

std::string resourcePath(const std::string& name) {
  if (mgr_res::bound()) return mgr_res::instance().getFullPath(name).string();
  return name;
}

// Never null: a missing picture is an empty image, so callers need no checks.
DisplayPtr resourceImage(const std::string& name) {
  if (mgr_res::bound())
    if (auto img = mgr_res::instance().newImage(name)) return img;
  return Image::create(std::string());
}

DisplayPtr itemIconImage(const std::string& name) {
  if (mgr_res::bound())
    if (auto img = mgr_res::instance().newImage("images/texture_icon.jsn", name)) return img;
  return Image::create(std::string());
}

void playGameSound(const std::string& id, int delayMs, bool once) {
  if (!mgr_audio::bound()) return;
  if (delayMs > 0)
    mgr_audio::instance().playSoundDelay(delayMs, id);
  else
    mgr_audio::instance().playSound(id, 1, once);
}

void preloadBattleAssets() {
  if (!mgr_res::bound()) return;
  const auto& res = mgr_res::instance();
  // Every picture of the images folder (the screens' own, under ui/, come with their layouts),
  // less the language copies, which the resource names pick when they are wanted.
  const auto folder = res.dir() / "images";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".png") || !entry.is_regular_file(ec)) continue;
    bool copy = false;
    for (const char* lang : {"en.png", "zh.png"})
      if (file.ends_with(lang)) {
        std::string base = file.substr(0, file.size() - 6);
        if (base.ends_with('_')) base.pop_back();
        copy = copy || std::filesystem::exists(folder / (base + ".png"), ec);
      }
    if (!copy) Texture::preload(res.getFullPath("images/" + file).string());
  }
  if (!mgr_audio::bound()) return;
  for (const auto& entry : std::filesystem::directory_iterator(res.dir() / "audio", ec)) {
    const std::string file = entry.path().filename().string();
    // Effects ("s_<id>.mp3"); the flying-bird game's are not the battle's.
    if (!file.starts_with("s_") || file.starts_with("s_fb_") || !file.ends_with(".mp3")) continue;
    mgr_audio::instance().preloadSound(file.substr(2, file.size() - 6));
  }
}

}  // namespace qm
