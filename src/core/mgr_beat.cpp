/*
 * Loads a table of fractions and turns a position into a percentage drawn between neighbouring
 * entries. The table stays empty when the resource manager is unbound or the file holds no list,
 * and getBeat then gives 0.
 */
#include "core/mgr_beat.h"

#include <cmath>

#include "core/log.h"
#include "core/mgr_res.h"
#include "core/sptools.h"
#include "core/tinyutils.h"

void mgr_beat::init() {
  percent_.clear();
  if (!mgr_res::bound()) return;
  const auto table = mgr_res::instance().readObjfromFile("dat/percent.jsn");
  if (!table.is_array()) {
    log::debug("mgr_beat: dat/percent.jsn missing or not a list");
    return;
  }
  for (const auto& v : table) percent_.push_back(sptools::toNumber(v).value_or(0));
}

double mgr_beat::getBeat(int position, int top) const {
  const auto& p = percent_;
  const int n = static_cast<int>(p.size());
  const int i = position - 1;
  if (i <= 0 || n == 0) return 0;
  auto at = [&](int k) { return p[static_cast<std::size_t>(std::clamp(k, 1, n) - 1)]; };
  double v;
  // Tested first, so the top position takes the last entry even in a longer table.
  if (i == top || i >= n) {
    v = at(n);
  } else if (i == 1) {
    v = at(1);
  } else {
    // With neighbours 0.2, 0.4, 0.6 the span is 0.3 to 0.5; a draw of 50 gives 0.4, returned as
    // 40.
    const double low = (at(i) + at(i - 1)) / 2, high = (at(i) + at(i + 1)) / 2;
    v = low + (high - low) * tinyutils::random(1, 100) / 100.0;
  }
  log::debug("getBeat", v);
  // The tiny bias keeps 0.29 from reading as 28.99 after the binary round trip.
  return std::trunc(v * 10000 + 1e-7) / 100;
}
