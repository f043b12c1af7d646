#pragma once

#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"

// The floor chooser: the nine floors of one dungeon, each open once the one before is cleared.
class pop_dungeon final : public LayoutDialog {
 public:
  pop_dungeon() : LayoutDialog("pop_dungeon.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onShow(const nlohmann::json& params) override;
  void onHide() override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  int dungeonIdx = 0;

 private:
  TransitionHandlePtr point_;
};

// The survival entry: its counters, the leaderboard, and one key spent to enter.
class pop_survival final : public LayoutDialog {
 public:
  pop_survival() : LayoutDialog("pop_survival.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
};
