#pragma once

#include <string>
#include <vector>

#include "core/transitionSP.h"
#include "game/obj_item.h"
#include "screens/craft_rules.h"
#include "toolkit/tui_node.h"

// The item property panel ("layerItemProperty") that screens open over themselves to show one
// item. It fades in and out over 200 ms; a fade still running stops first, so the end of a
// fade-out never hides a panel opened again meanwhile.
namespace item_panel {

// Makes `panel` visible and fades it in.
void fadeIn(const TuiNodePtr& panel, TransitionHandlePtr& fade);
// Fades `panel` out and then hides it; hides it at once when !faded.
void fadeOut(const TuiNodePtr& panel, TransitionHandlePtr& fade, bool faded);

}  // namespace item_panel

// What the craft and tribute dialogs show of a recipe's materials: a view of each in a row on
// their "layerStuffIcon", 110 apart by slot, and the item panel a tap on one opens with the
// item's icon, name and description.
class MaterialPanel final {
 public:
  // The views of `materials`, laid out on `root`'s row; a tap on one shows it in the panel.
  std::vector<ItemViewPtr> lay(const TuiNodePtr& root,
                               const std::vector<craft_rules::Material>& materials);
  // Opens `root`'s item panel on itemId.
  void show(const TuiNodePtr& root, const std::string& itemId);
  // Closes the panel: at once with `now`, else faded out.
  void hide(const TuiNodePtr& root, bool now);

 private:
  ItemViewPtr item_;
  TransitionHandlePtr fade_;
};
