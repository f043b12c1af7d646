#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/tui_node.h"
#include "game/game_data.h"
#include "platform/display/group.h"
#include "platform/display/sprite.h"

// The one picture of an item: its icon on a frame tinted by quality (or by the level lock),
// a count, optional sparkles, optionally tappable. The view's origin is its centre.
class ItemView final : public qm::Group {
 public:
  using OnTap = std::function<void(ItemView& view)>;

  std::string itemId;
  const ItemRecord* itemData = nullptr;  // nullptr for an id the item table lacks
  long long count = 1;
  bool isDispeared = false;
  TuiNodePtr tui;  // the root of "obj_item.tui"

  // Shows n, the label visible only above 1.
  void setCount(long long n);
  // Shows n; the label's visibility stays as it is.
  void updateCount(long long n);
  // Alpha 1 and tappable, or alpha 0.3 and not.
  void setEnabled(bool on);
  // A black silhouette that cannot be tapped (items not found yet).
  void setUnknow();
  // Shrinks and fades out over 600 ms, then removes itself and calls onDone; taps are ignored
  // from the start.
  void disappear(std::function<void()> onDone = {});

  [[nodiscard]] const std::vector<qm::SpritePtr>& sparkles() const { return sparkles_; }
  [[nodiscard]] qm::DisplayPtr icon() const { return icon_; }

 private:
  friend std::shared_ptr<ItemView> newItemView(const std::string&, long long, ItemView::OnTap, bool);
  bool onEvent(const TuiEvent& e);
  OnTap onTap_;
  qm::DisplayPtr icon_;
  std::vector<qm::SpritePtr> sparkles_;
};

using ItemViewPtr = std::shared_ptr<ItemView>;

// A count of 1 or less (0 included) shows as 1 without a label. `noSparkle` true for every
// view but loot.
ItemViewPtr newItemView(const std::string& itemId, long long count = 1, ItemView::OnTap onTap = {},
                        bool noSparkle = true);
namespace obj_item {
inline ItemViewPtr create(const std::string& itemId, long long count = 1,
                          ItemView::OnTap onTap = {}, bool noSparkle = true) {
  return newItemView(itemId, count, std::move(onTap), noSparkle);
}
}  // namespace obj_item
