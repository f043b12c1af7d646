/*
 * Drives a fill bar and label found in a layout node; a missing part is skipped on update.
 */
#include "toolkit/obj_progressbar.h"

#include <algorithm>

#include "core/log.h"

ProgressBar::ProgressBar(const TuiNodePtr& node, double offset) : lowOffset(offset) {
  if (!node) return;
  bg = node->tui_all("sprProgressBG");
  bar = node->tui_all("sprProgressBar");
  frame = node->tui_all("sprProgressFrame");
  label = node->label("lblProgress");
  if (!bg || !bar) log::error("ProgressBar: \"" + node->id + "\" lacks its background or fill");
}

void ProgressBar::setProgress(double value, double max) {
  const double v = max > 0 ? std::clamp(value, 0.0, max) : 0;
  if (bar && bg) {
    bar->isVisible = max > 0 && v > 0;
    if (max > 0) {
      const double r = v / max;
      // Shrinking happens about the centre, so the fill also moves left: 200 wide at r 0.25, x
      // moves by -75 and the 50-wide fill still starts at -100.
      bar->x = bg->x - displayWidthOf(*bg) / 2 * (1 - r);
      if (r < 0.5) bar->x += lowOffset;
      bar->xScale = r;
    }
  }
  if (label) label->setTextParams({v, max});
}
