/*
 * Wraps a scroll view so that it comes to rest on pages. When a drag ends, the scroll listener
 * starts a slide to the nearest page; when that slide finishes, the page numbers are read back
 * from the position and the owner is told. Calls to scrollToPage take the same way back, so the
 * numbers change on arrival, not on request. The callbacks hold weak pointers and do nothing once
 * the slide view is gone.
 */
#include "toolkit/ui_slide.h"

#include <cmath>

#include "toolkit/slide_paging.h"
#include "platform/display/shape.h"

std::shared_ptr<SlideView> newSlideView(SlideViewOptions options) {
  auto s = std::make_shared<SlideView>();
  // init takes weak pointers to the object, which works only once a shared_ptr owns it, so this
  // cannot move into the constructor.
  s->init(std::move(options));
  return s;
}

void SlideView::init(SlideViewOptions o) {
  onUIEvent = std::move(o.onUIEvent);
  listener_ = std::move(o.listener);
  qm::ScrollViewOptions vo = o.view;
  const double scrollW = vo.scrollWidth > 0 ? vo.scrollWidth : vo.width;
  const double scrollH = vo.scrollHeight > 0 ? vo.scrollHeight : vo.height;
  paginationWidth = o.paginationWidth > 0 ? o.paginationWidth : vo.width;
  paginationHeight = o.paginationHeight > 0 ? o.paginationHeight : vo.height;
  // Content no larger than the view still counts as one page, which keeps page 1 valid.
  xPageCount = std::max(1, tui::pageCount(scrollW, vo.width));
  yPageCount = std::max(1, tui::pageCount(scrollH, vo.height));
  // The view pages itself: its own listener runs first, then the owner's.
  std::weak_ptr<SlideView> weak = weak_from_this();
  vo.listener = [weak](const qm::ScrollEvent& e) {
    auto self = weak.lock();
    if (!self) return true;
    // Paging runs before the owner's listener, whose result is what the view gets back.
    if (e.phase == "ended") self->snap();
    return self->listener_ ? self->listener_(e) : true;
  };
  view = qm::ScrollView::create(vo);
  if (o.debug) {
    for (double x = 1; x <= scrollW; x += paginationWidth) {
      auto line = qm::Line::create(x, 0, x, scrollH - 5);
      line->setStrokeColor({1, 0, 0, 1});
      view->content().insert(line);
    }
  }
}

void SlideView::snap() {
  const auto pos = view->contentPosition();
  const double tx = tui::snapToPage(pos.x, paginationWidth);
  const double ty = tui::snapToPage(pos.y, paginationHeight);
  if (tx == pos.x && ty == pos.y) return;
  std::weak_ptr<SlideView> weak = weak_from_this();
  view->scrollToPosition(tx, ty, 400, [weak] {
    if (auto self = weak.lock()) self->updatePages();
  });
}

void SlideView::updatePages() {
  const auto pos = view->contentPosition();
  xPageNum = tui::pageAt(pos.x, paginationWidth);
  yPageNum = tui::pageAt(pos.y, paginationHeight);
  updatePageContent();
}

void SlideView::scrollToPage(int x, int y, double timeMs) {
  const double px = tui::pagePosition(x, xPageCount, paginationWidth);
  const double py = tui::pagePosition(y, yPageCount, paginationHeight);
  std::weak_ptr<SlideView> weak = weak_from_this();
  view->scrollToPosition(px, py, timeMs, [weak] {
    // Until the slide is over the page numbers keep their old values, and scrollPageDelta counts
    // from those.
    if (auto self = weak.lock()) self->updatePages();
  });
}

bool SlideView::canScrollPageDelta(int dx, int dy) const {
  // On page 3 of 3 a dx of 1 gives 4 and is refused; scrollToPage would clamp it instead.
  const int x = xPageNum + dx, y = yPageNum + dy;
  return x >= 1 && x <= xPageCount && y >= 1 && y <= yPageCount;
}

void SlideView::updatePageContent() {
  if (onUIEvent) onUIEvent({"page", "changed", xPageNum, yPageNum});
}
