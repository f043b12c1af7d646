#pragma once

#include <string>

#include "platform/display/display_object.h"

namespace qm {

// An item-icon frame by name ("fire_s", "bg", "ice") from "images/texture_icon.jsn"; an empty
// image (and a log line) for a name the sheet lacks.
[[nodiscard]] DisplayPtr itemIconImage(const std::string& name);
// A resource image ("images/ray.png") through the resource names, language variants included.
[[nodiscard]] DisplayPtr resourceImage(const std::string& name);
[[nodiscard]] std::string resourcePath(const std::string& name);
// A sound id through the audio manager when one is bound; once: no second copy while playing.
void playGameSound(const std::string& id, int delayMs = 0, bool once = false);
// Reads the pictures and sounds a battle may show or play (the images folder and every sound
// effect), so that none is read from disk while it runs. Pictures are decoded when first
// shown; sounds are decoded now.
void preloadBattleAssets();

}  // namespace qm
