#pragma once

#include <optional>
#include <string>

#include "battle/keyframes.h"
#include "toolkit/layout_dialog.h"

// The treasure box of a won floor: opening it pays the floor's coins (times the coin factor)
// and lets a guaranteed item pop out to be tapped into the bags; then back to the hub.
class pop_victory final : public LayoutDialog {
 public:
  pop_victory() : LayoutDialog("pop_victory.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onShow(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy() override;
  void onDroppedItemClick();

  long long coins = 0;
  std::optional<std::string> item;
  bool opened = false;

 private:
  void leave();
  qm::DisplayPtr sprBox_, itemView_;
  qm::KeyframeHandle itemTipTrans_, itemTip2Trans_, lightTrans_;
};

void registerVictoryDialog();
