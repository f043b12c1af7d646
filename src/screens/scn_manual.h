#pragma once

#include "toolkit/layout_dialog.h"

// The index of the game's manuals: the coin display and the monster manual.
class scn_manual final : public LayoutScene {
 public:
  static constexpr const char* NAME = "scn_manual";
  scn_manual() : LayoutScene("scn_manual.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
};
