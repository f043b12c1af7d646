#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/scroll_view.h"

// A scroll view that moves page by page: a drag that ends between pages slides to the nearest
// page in 400 ms, and the owner hears which page is shown.
struct SlidePageEvent {
  std::string name = "page";
  std::string phase = "changed";
  int x = 1, y = 1;
};

struct SlideViewOptions {
  qm::ScrollViewOptions view;  // width, height, scrollWidth, scrollHeight and the rest
  double paginationWidth = 0;   // 0: the view's width
  double paginationHeight = 0;  // 0: the view's height
  std::function<bool(const qm::ScrollEvent&)> listener;  // after the paging step
  std::function<void(const SlidePageEvent&)> onUIEvent;
  bool debug = false;  // red lines on the page boundaries
};

class SlideView final : public std::enable_shared_from_this<SlideView> {
 public:
  SlideView() = default;
  // Makes the view; called once by newSlideView.
  void init(SlideViewOptions options);

  // page x and y count from 1 and are clamped to the pages there are.
  void scrollToPage(int x, int y, double timeMs);
  [[nodiscard]] bool canScrollPageDelta(int dx, int dy) const;
  void scrollPageDelta(int dx, int dy, double timeMs) {
    scrollToPage(xPageNum + dx, yPageNum + dy, timeMs);
  }
  // Sends the page event to onUIEvent.
  void updatePageContent();

  std::shared_ptr<qm::ScrollView> view;
  int xPageNum = 1, yPageNum = 1;
  int xPageCount = 1, yPageCount = 1;
  double paginationWidth = 0, paginationHeight = 0;
  std::function<void(const SlidePageEvent&)> onUIEvent;

 private:
  void snap();
  void updatePages();
  std::function<bool(const qm::ScrollEvent&)> listener_;
};

[[nodiscard]] std::shared_ptr<SlideView> newSlideView(SlideViewOptions options);
