#pragma once

#include "toolkit/layout_dialog.h"

// The hub's settings: music, sound effects and the Vision overlay, each written to the
// settings store at once, and the player's game-network id.
class pop_settings final : public LayoutDialog {
 public:
  static constexpr const char* NAME = "pop_settings";
  pop_settings() : LayoutDialog("pop_settings.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  // Shows the button that offers the opposite of each switch and applies the switches.
  void refresh();
};
