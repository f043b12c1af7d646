#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/tui_node.h"

// Small pieces every hub screen uses.
namespace hs {

// The language text of `key` with its values filled in (the key itself without a language).
[[nodiscard]] std::string text(const std::string& key, const std::vector<nlohmann::json>& values = {});
// "1234567" -> "1,234,567".
[[nodiscard]] std::string groupDigits(long long n);
// Queues the change to another scene with the hub's cross-fade of 400 ms.
void gotoScene(const std::string& name, const nlohmann::json& params = nullptr);
// The "click" of the hub screens, through the game model so tests can hear it.
void click();
void playSound(const std::string& id);
// Shows or hides the first node of that id under `root`; a missing node is skipped.
void show(const TuiNodePtr& root, const std::string& id, bool on);
// Writes the settings to the cloud copy's temporary file and uploads it, unless the player
// plays as guest. The outcome is not awaited.
void uploadCloudCopy();
// The game-network player id, "" while there is none.
[[nodiscard]] std::string playerId();
// Makes a node and its children swallow every touch and tap (panel backgrounds).
void swallowTouches(const qm::DisplayPtr& node);

}  // namespace hs
