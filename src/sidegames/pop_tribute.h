#pragma once

#include <vector>

#include "game/obj_item.h"
#include "screens/craft_rules.h"
#include "screens/item_panel.h"
#include "toolkit/layout_dialog.h"

// The Temple's dialog: the current one of five tributes, its reward, its materials with a
// check on each the bags hold, and the pay button.
class pop_tribute final : public LayoutDialog {
 public:
  pop_tribute() : LayoutDialog("pop_tribute.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;

  // The index of the current tribute; an absent value is stored as 1.
  static int currentIndex();

  [[nodiscard]] const std::vector<craft_rules::Material>& materials() const { return materials_; }
  [[nodiscard]] const std::vector<ItemViewPtr>& materialViews() const { return views_; }

 private:
  void pay();
  [[nodiscard]] bool allPresent() const;

  std::vector<craft_rules::Material> materials_;
  std::vector<ItemViewPtr> views_;
  MaterialPanel panel_;
  ItemViewPtr award_;
};
