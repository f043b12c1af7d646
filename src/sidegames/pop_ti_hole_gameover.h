#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/asprite.h"
#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"
#include "game/obj_item.h"

// The end of a Hole game: the chests won in a row, opened one at a time, each reward taken
// into the bags before the player may leave; the game's level and chests beside the bests.
class pop_ti_hole_gameover final : public LayoutDialog {
 public:
  pop_ti_hole_gameover() : LayoutDialog("pop_ti_hole_gameover.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onShow(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy() override;

  [[nodiscard]] const std::vector<int>& tiers() const { return tiers_; }
  [[nodiscard]] int position() const { return pos_; }
  [[nodiscard]] bool opening() const { return isOpenning_; }
  [[nodiscard]] const std::optional<std::string>& pendingItem() const { return item_; }
  [[nodiscard]] const ItemViewPtr& droppedView() const { return dropped_; }

  // Takes the dropped reward (what a tap on it does).
  void takeItem();

 private:
  void openChest();
  void nextChest();
  void showCount();

  std::vector<int> tiers_;
  std::vector<AnimSpritePtr> chestViews_;
  qm::GroupPtr row_;
  int pos_ = 1;
  bool isOpenning_ = false;
  std::optional<std::string> item_;
  ItemViewPtr dropped_;
  TransitionHandlePtr tipBob_;
};
