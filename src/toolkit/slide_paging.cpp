/*
 * Converts between scroll positions and page numbers on one axis.
 */
#include "toolkit/slide_paging.h"

#include <algorithm>
#include <cmath>

namespace tui {

double snapToPage(double pos, double pageSize) {
  if (pageSize <= 0) return pos;
  if (std::fmod(pos, pageSize) == 0) return pos;
  return std::round(pos / pageSize) * pageSize;
}

int pageAt(double pos, double pageSize) {
  if (pageSize <= 0) return 1;
  // floor moves to the next page as soon as a page edge is passed: with size 100, -200 is page 3
  // but -201 is page 4.
  return -static_cast<int>(std::floor(pos / pageSize)) + 1;
}

int pageCount(double scrollLength, double viewLength) {
  if (viewLength <= 0) return 1;
  return static_cast<int>(std::floor(scrollLength / viewLength));
}

double pagePosition(int page, int count, double pageSize) {
  page = std::clamp(page, 1, std::max(count, 1));
  return -(page - 1) * pageSize;
}

}  // namespace tui
