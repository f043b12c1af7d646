#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/tui_node.h"
#include "platform/anim/tweens.h"
#include "platform/display/group.h"
#include "platform/widgets/scroll_view.h"

inline const std::string LIST_STYLE_VERTICAL = "List style vertical";
inline const std::string LIST_STYLE_HORIZONTAL = "List style horizontal";

class CustomList;

// One row of a list. Rows made from a layout (`ListRow::fromLayout`) hold it as `tui`, send its
// events to the list and stack by the layout's height (`fixHeight`).
class ListRow final : public qm::Group {
 public:
  ListRow() = default;
  // A row holding `layoutFile`; its box spans the row's width centred on the row's origin and
  // ends at the origin (the bottom of its slot). nullptr when the layout cannot be read.
  static std::shared_ptr<ListRow> fromLayout(CustomList& list, const std::string& layoutFile);

  std::optional<double> fixHeight;  // the length used for stacking, else the displayed height
  nlohmann::json data;
  TuiNodePtr tui;
};

using ListRowPtr = std::shared_ptr<ListRow>;

struct CustomListOptions {
  std::array<double, 4> rect{0, 0, 100, 100};  // top, left, width, height of the view
  std::string style = LIST_STYLE_VERTICAL;
  // Indices count from 1.
  std::function<ListRowPtr(CustomList&, int index, const nlohmann::json& data)> onItemCreate;
  std::function<void(CustomList&, const ListRowPtr& row, int index, const nlohmann::json& data)>
      onItemAdded;
  std::function<void(CustomList&, int index, const TuiEvent& e)> onItemEvent;
  nlohmann::json arrowfile;  // image reference of the "more below" arrow; null: no arrow
  bool hideScrollBar = false;
  qm::Color color{1, 1, 1, 1};
};

// The vertical (or horizontal) scrolling list of rows over a scroll view. Every length (the
// placement, insert, remove, scroll-to and the scroll extent) counts a row by its fixHeight, or
// its displayed height, plus spaceSize.
class CustomList final : public qm::Group {
 public:
  static std::shared_ptr<CustomList> create(CustomListOptions options);
  CustomList() = default;
  ~CustomList() override;

  // False when no row was made. The index is clamped to 1..count+1.
  bool insertItem(int index, nlohmann::json data = nullptr);
  bool add(nlohmann::json data = nullptr) { return insertItem(count() + 1, std::move(data)); }
  void removeItem(int index);
  void clear();
  // Clears the list and stops the arrow.
  void uninit();
  [[nodiscard]] int count() const { return static_cast<int>(items.size()); }
  // The first index whose entry's "name" equals name, else -1.
  [[nodiscard]] int indexOf(const std::string& name) const;
  // The current index of a row (1-based), -1 when it is not in the list.
  [[nodiscard]] int indexOfRow(const qm::DisplayObject* row) const;

  void scrollToHead();
  void scrollToTail();
  void scrollTo(int index);
  // Shows the arrow while there is more to scroll to; false without an arrow.
  bool resetArrow();

  // Rows send their events here: a drag of more than 10 units hands the touch to the view, an
  // "ended" reaches onItemEvent. Always true.
  bool onTUIEvent(int index, const TuiEvent& e);
  // The same for a row's own events: reports the row's current index.
  bool onRowEvent(const ListRow& row, const TuiEvent& e);

  [[nodiscard]] bool vertical() const { return style != LIST_STYLE_HORIZONTAL; }
  // The total length of the rows, and the scroll extent it gives.
  [[nodiscard]] double totalLength() const;
  [[nodiscard]] double extent() const;

  std::vector<nlohmann::json> items;
  std::vector<ListRowPtr> layerItems;
  std::shared_ptr<qm::ScrollView> scrollView;
  double spaceSize = 0;
  std::string style;
  CustomListOptions options;
  qm::DisplayPtr arrowSprite;

 private:
  [[nodiscard]] double lengthOf(const ListRow& row) const;
  void relayout();
  void startArrow(bool up);
  double width_ = 100, height_ = 100;
};
