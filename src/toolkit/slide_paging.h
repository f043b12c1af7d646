#pragma once

// Page arithmetic of the paged slide view. Content positions are negative as the view scrolls
// right or down; pages count from 1.
namespace tui {

// The position to snap to on one axis: unchanged when already on a page, else the nearest page.
[[nodiscard]] double snapToPage(double pos, double pageSize);

// The page shown at a content position.
[[nodiscard]] int pageAt(double pos, double pageSize);

// The number of whole pages of a scroll length.
[[nodiscard]] int pageCount(double scrollLength, double viewLength);

// The content position of a page, the page clamped to 1..count.
[[nodiscard]] double pagePosition(int page, int count, double pageSize);

}  // namespace tui
