#pragma once

#include <memory>

#include "toolkit/tui_node.h"

// A horizontal progress bar over a layout node holding "sprProgressBG", "sprProgressBar",
// "sprProgressFrame" and "lblProgress" (whose text holds "{1}" for the value, "{2}" the max).
class ProgressBar final {
 public:
  // `lowOffset` is added to the fill's x while the bar is less than half full.
  ProgressBar(const TuiNodePtr& node, double lowOffset = 0);

  // Shows value out of max; the fill keeps its left edge on the background's left edge.
  // A max of 0 or less has no ratio: the fill is hidden.
  void setProgress(double value, double max);

  qm::DisplayPtr bg, bar, frame;
  std::shared_ptr<TuiLabelBase> label;
  double lowOffset = 0;
};
