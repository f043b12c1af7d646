#pragma once

#include <functional>
#include <string>

// The toolkit's sounds ("click", "msgbox", "keyboard") go through one player that the
// application sets (the audio manager); without one they are skipped.
void setUiSoundPlayer(std::function<void(const std::string& id)> player);
void playUiSound(const std::string& id);
