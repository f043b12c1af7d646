#pragma once

#include <functional>

#include "toolkit/layout_dialog.h"

// The pause dialog over a battle: go on, retreat (nothing of the battle is kept), or switch
// sound and music. It does not pause the board; being modal, it keeps touches off it.
class pop_paused final : public LayoutDialog {
 public:
  pop_paused() : LayoutDialog("pop_paused.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;

 private:
  void refreshSoundButtons();
};

// The defeat dialog: records the best survival wave, uploads the cloud copy, leads back.
class pop_defeated final : public LayoutDialog {
 public:
  pop_defeated() : LayoutDialog("pop_defeated.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;

  // Reports the best survival wave to the game network's leaderboard (the bridge sets it).
  static std::function<void(int best)> onSurvivalScore;
};

// Registers the battle's result and pause dialogs under their names.
void registerBattleDialogs();
