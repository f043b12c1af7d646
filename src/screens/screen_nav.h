#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "toolkit/mgr_popup.h"

// Scene changes and dialogs by name. Screens built by other people may not be registered in
// this build yet: a name nobody registered is logged and nothing happens.
bool gotoScreen(const std::string& name, const std::string& effect = "crossFade", double time = 400,
                const nlohmann::json& params = nullptr);
bool showDialog(const std::string& name, const PopupOptions& options);

// The usual modal dialog of the menus: dimmer at `bgalpha`, `effect` over 300 ms.
[[nodiscard]] PopupOptions modalOptions(const std::string& effect, double bgalpha,
                                        nlohmann::json params = nullptr);

void playSfx(const std::string& id);
