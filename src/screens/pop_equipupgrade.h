#pragma once

#include <optional>
#include <string>

#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"
#include "game/obj_item.h"

// One "<item id>#<count>" material of an upgrade.
struct Stuff {
  std::string itemId;
  long long count = 1;
};
// Nothing for "" and for a text that names no count above 0 ("x#0", "x#abc"); "x" alone is one.
[[nodiscard]] std::optional<Stuff> parseStuff(const std::string& text);

// Upgrades the item of one equipment slot to the next item of its chain, for coins and up to
// two materials from the bags. Params: {equip: "weapon" | "shield" | "armor" | "jewel" | "shoes"}.
// Every close uploads the cloud copy unless the player plays as guest.
class pop_equipupgrade final : public LayoutDialog {
 public:
  static constexpr const char* NAME = "pop_equipupgrade";
  pop_equipupgrade() : LayoutDialog("pop_equipupgrade.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onHide() override;

  // Fills the panels from the slot.
  void update();
  void upgrade();
  void showItemLayer(const std::string& itemId);
  void hideItemLayer(bool faded);

  std::string equip;
  ItemViewPtr oldEquip, newEquip, stuffIcon1, stuffIcon2, currentItem;
  bool upgrading = false;
  const ItemRecord* nextItem = nullptr;  // none at the end of the chain

 private:
  ItemViewPtr getStuffIcon(const std::string& text);
  void fillPanel(const char* panel, const ItemViewPtr& view, const ItemRecord* record, const std::string& id);
  TuiNodePtr node(const std::string& id) const { return tui ? tui->node(id) : nullptr; }
  TransitionHandlePtr panelFade_;
};
