#pragma once

#include <vector>

#include "game/obj_item.h"
#include "screens/craft_rules.h"
#include "screens/item_panel.h"
#include "toolkit/layout_dialog.h"

// Orders one craft: its result, price and duration, the materials, a count of 1..20; the
// order takes the coins and materials and starts a timed craft task with a notification.
// Opened with {"craftIdx": <craft id>}.
class pop_craft final : public LayoutDialog {
 public:
  pop_craft() : LayoutDialog("pop_craft.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;

  [[nodiscard]] int count() const { return count_; }
  [[nodiscard]] const std::vector<ItemViewPtr>& materialViews() const { return views_; }
  // The shown time of a number of seconds ("1h2m5s" in the language's signs).
  [[nodiscard]] static std::string timeText(double seconds);

 private:
  [[nodiscard]] std::shared_ptr<TuiLabelBase> mainLabel(const std::string& id) const;
  void setCount(int n, bool bareCoins);
  void order();

  const CraftRecord* craft_ = nullptr;
  std::vector<craft_rules::Material> materials_;
  std::vector<ItemViewPtr> views_;
  MaterialPanel panel_;
  ItemViewPtr result_;
  int count_ = 1;
  bool ordered_ = false;
};

void registerCraftDialog();
