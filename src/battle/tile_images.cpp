#include "battle/tile_images.h"

#include "core/mgr_audio.h"
#include "core/mgr_res.h"
#include "platform/display/image.h"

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

}  // namespace qm
