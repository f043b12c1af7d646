/*
 * Keeps a vertical or horizontal list of rows inside a platform scroll view. `items` holds the
 * data and `layerItems` the row objects, index for index; insertion and removal change both, then
 * place the rows anew and refresh the arrow. Indexes passed in and out are 1-based. A touch on a
 * row's layout goes through onRowEvent, which looks up the row's current index, to onTUIEvent,
 * where a long drag is given to the scroll view and a release to the options' callback.
 */
#include "toolkit/obj_customlist.h"

#include <algorithm>
#include <cmath>

#include "core/mgr_res.h"
#include "toolkit/mgr_tui.h"
#include "platform/core/engine.h"

using nlohmann::json;

// The handler holds row and list weakly, because the row owns the layout that keeps the handler.
// It captures no index, since rows shift when others are inserted or removed.
ListRowPtr ListRow::fromLayout(CustomList& list, const std::string& layoutFile) {
  auto row = std::make_shared<ListRow>();
  std::weak_ptr<ListRow> weakRow = row;
  std::weak_ptr<qm::DisplayObject> weakList = list.ptr();
  row->tui = mgr_tui::instance().loadtui(layoutFile, [weakRow, weakList](const TuiEvent& e) {
    auto r = weakRow.lock();
    auto l = std::dynamic_pointer_cast<CustomList>(weakList.lock());
    return r && l ? l->onRowEvent(*r, e) : true;
  });
  if (!row->tui) return nullptr;
  // The layout's box: x -W/2..W/2, y -H..0 around the row's origin.
  row->tui->x = -row->tui->tui_content_width / 2;
  row->tui->y = 0;
  row->insert(row->tui);
  row->fixHeight = row->tui->tui_content_height;
  return row;
}

std::shared_ptr<CustomList> CustomList::create(CustomListOptions o) {
  auto list = std::make_shared<CustomList>();
  list->options = std::move(o);
  list->style = list->options.style == LIST_STYLE_HORIZONTAL ? LIST_STYLE_HORIZONTAL
                                                              : LIST_STYLE_VERTICAL;
  const auto [top, left, width, height] = list->options.rect;
  list->width_ = width;
  list->height_ = height;
  qm::ScrollViewOptions so;
  // The view is centred on the list's origin.
  so.left = -width / 2;
  so.top = -height / 2;
  so.width = width;
  so.height = height;
  // The scroll area starts as large as the view; relayout enlarges it as rows arrive.
  so.scrollWidth = width;
  so.scrollHeight = height;
  so.horizontalScrollDisabled = list->vertical();
  so.verticalScrollDisabled = !list->vertical();
  so.hideScrollBar = list->options.hideScrollBar;
  so.hideBackground = true;
  so.isBounceEnabled = true;
  so.backgroundColor = list->options.color;
  std::weak_ptr<qm::DisplayObject> weak = list;
  so.listener = [weak](const qm::ScrollEvent& e) {
    auto l = std::dynamic_pointer_cast<CustomList>(weak.lock());
    // The arrow is refreshed when a scroll starts, ends or hits a limit, not on every move.
    if (l && (e.phase == "began" || e.phase == "ended" || e.limitReached)) l->resetArrow();
    return true;
  };
  list->scrollView = qm::ScrollView::create(so);
  list->insert(list->scrollView);

  if (!list->options.arrowfile.is_null() && mgr_res::bound()) {
    const json& ref = list->options.arrowfile;
    if (ref.is_string()) {
      list->arrowSprite = mgr_res::instance().newImage(ref.get<std::string>());
    } else if (ref.is_array() && ref.size() >= 2 && ref[0].is_string() && ref[1].is_string()) {
      list->arrowSprite =
          mgr_res::instance().newImage(ref[0].get<std::string>(), ref[1].get<std::string>());
    }
  }
  if (list->arrowSprite) {
    list->arrowSprite->isVisible = false;
    if (list->vertical()) {
      list->arrowSprite->x = 0;
      list->arrowSprite->y = height / 2;
    } else {
      list->arrowSprite->x = width / 2;
      list->arrowSprite->y = 0;
    }
    list->insert(list->arrowSprite);
    list->startArrow(true);
  }
  return list;
}

CustomList::~CustomList() {
  // The arrow's tweens are registered with this list as owner and their callbacks capture `this`,
  // so they must be cancelled before it goes.
  if (qm::Engine::exists()) qm::Engine::current().cancelAll(this);
}

void CustomList::startArrow(bool first) {
  if (!arrowSprite || !qm::Engine::exists()) return;
  // An endless bob: 500 ms to 5 units in, 500 ms to 10 units in, again and again.
  const double base = vertical() ? height_ / 2 : width_ / 2;
  std::weak_ptr<qm::DisplayObject> weak = ptr();
  // With a height of 400 the arrow goes from 200 to 195, then 190, and starts over from there. The
  // callbacks check `weak` before they touch `this`.
  auto step = [this, weak, base](double to, std::function<void()> next) {
    qm::TweenParams p{.time = 500, .onComplete = std::move(next), .owner = this};
    if (vertical()) p.y = to;
    else p.x = to;
    qm::Engine::current().tweens().to(arrowSprite, p);
  };
  step(base - 5, [this, weak, base, step] {
    if (!weak.lock()) return;
    step(base - 10, [this, weak] {
      if (weak.lock()) startArrow(false);
    });
  });
}

// Includes the gap after the row, so the last row has one too.
double CustomList::lengthOf(const ListRow& row) const {
  if (vertical()) return row.fixHeight.value_or(displayHeightOf(row)) + spaceSize;
  return displayWidthOf(row) + spaceSize;
}

double CustomList::totalLength() const {
  double total = 0;
  for (const auto& r : layerItems) total += lengthOf(*r);
  return total;
}

// The extra 60 enlarges only the scroll area of vertical lists; scrollToTail and resetArrow work
// with totalLength.
double CustomList::extent() const { return vertical() ? 60 + totalLength() : totalLength(); }

void CustomList::relayout() {
  double offset = 0;
  for (const auto& row : layerItems) {
    if (vertical()) {
      row->x = width_ / 2;
      // A row with a fixed height has its origin at its bottom edge, any other at its centre. Two
      // fixed rows of 80 with a gap of 10 get y 80 and 170.
      row->y = offset + (row->fixHeight ? *row->fixHeight : displayHeightOf(*row) / 2);
    } else {
      row->x = offset + displayWidthOf(*row) / 2;
      row->y = height_ / 2;
    }
    offset += lengthOf(*row);
  }
  if (vertical()) {
    scrollView->setScrollSize(width_, std::max(extent(), height_));
  } else {
    scrollView->setScrollSize(std::max(extent(), width_), height_);
  }
}

// Null data becomes "listitem", and the index is clamped: with three items, 0 inserts first and 9
// inserts fourth.
bool CustomList::insertItem(int index, json data) {
  if (data.is_null()) data = "listitem";
  index = std::clamp(index, 1, count() + 1);
  items.insert(items.begin() + (index - 1), data);
  // The data is already in `items` when the factory runs, and is erased by the same index when no
  // row comes back, so the factory must not insert or remove items itself.
  ListRowPtr row = options.onItemCreate ? options.onItemCreate(*this, index, data) : nullptr;
  if (!row) {
    items.erase(items.begin() + (index - 1));
    return false;
  }
  row->data = data;
  layerItems.insert(layerItems.begin() + (index - 1), row);
  scrollView->content().insert(row);
  relayout();
  if (options.onItemAdded) options.onItemAdded(*this, row, index, data);
  resetArrow();
  return true;
}

// The index is clamped, so 0 removes the first row. The local pointer keeps the row alive until it
// is detached.
void CustomList::removeItem(int index) {
  if (items.empty()) return;
  index = std::clamp(index, 1, count());
  auto row = layerItems[index - 1];
  items.erase(items.begin() + (index - 1));
  layerItems.erase(layerItems.begin() + (index - 1));
  if (row->tui) row->tui->tui_removeSelf();
  row->removeSelf();
  relayout();
  resetArrow();
}

// Removes from the end, so no remaining row changes its index.
void CustomList::clear() {
  while (!items.empty()) removeItem(count());
}

void CustomList::uninit() {
  clear();
  if (qm::Engine::exists()) qm::Engine::current().cancelAll(this);
}

int CustomList::indexOf(const std::string& name) const {
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& it = items[i];
    if (it.is_object() && it.contains("name") && it["name"] == name) return static_cast<int>(i) + 1;
  }
  return -1;
}

int CustomList::indexOfRow(const qm::DisplayObject* row) const {
  for (size_t i = 0; i < layerItems.size(); ++i) {
    if (layerItems[i].get() == row) return static_cast<int>(i) + 1;
  }
  return -1;
}

void CustomList::scrollToHead() { scrollView->scrollToPosition(0, 0, 10); }

void CustomList::scrollToTail() {
  const double total = totalLength();
  if (vertical()) {
    // Content moves in the negative direction: a total of 1000 in a height of 400 scrolls to -600.
    // A list that fits stays put.
    if (total > height_) scrollView->scrollToPosition(0, height_ - total, 300);
  } else if (total > width_) {
    scrollView->scrollToPosition(width_ - total, 0, 300);
  }
}

void CustomList::scrollTo(int index) {
  double s = 0;
  // Sums the rows before `index`: with rows of length 90, row 3 scrolls to -180.
  for (int i = 1; i < index && i <= count(); ++i) s += lengthOf(*layerItems[i - 1]);
  if (vertical()) scrollView->scrollToPosition(0, -s, 300);
  else scrollView->scrollToPosition(-s, 0, 300);
}

// Shows the arrow while content remains past the end. With a length of 1000 and a view of 400, a
// vertical list shows it above -600, a horizontal one above -520, 80 units sooner. Returns false
// when there is no arrow.
bool CustomList::resetArrow() {
  if (!arrowSprite) return false;
  arrowSprite->isVisible = false;
  const double L = totalLength();
  const auto pos = scrollView->contentPosition();
  if (vertical()) {
    if (L >= height_ && pos.y > -(L - height_)) arrowSprite->isVisible = true;
  } else if (L >= width_ && pos.x > -(L - width_ - 80)) {
    arrowSprite->isVisible = true;
  }
  return true;
}

bool CustomList::onTUIEvent(int index, const TuiEvent& e) {
  if (e.phase == "moved" && e.touch) {
    const double d = vertical() ? std::abs(e.y - e.yStart) : std::abs(e.x - e.xStart);
    // Past 10 units along the list's axis the touch is handed to the scroll view; smaller moves
    // stay with the row.
    if (d > 10) scrollView->takeFocus(*e.touch);
  } else if (e.phase == "ended" && options.onItemEvent) {
    options.onItemEvent(*this, index, e);
  }
  return true;
}

// A row that has already been removed gives index -1, which is passed on as it is.
bool CustomList::onRowEvent(const ListRow& row, const TuiEvent& e) {
  return onTUIEvent(indexOfRow(&row), e);
}
