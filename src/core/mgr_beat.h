#pragma once

#include <vector>

#include "core/managed.h"

// The percentile table "dat/percent.jsn": fractions 0..1, one per position from 1.
class mgr_beat final : public Managed<mgr_beat> {
 public:
  void init();
  void setTable(std::vector<double> percent) { percent_ = std::move(percent); }
  [[nodiscard]] const std::vector<double>& table() const { return percent_; }
  // A percentage with at most two decimals (cut, not rounded), spread at random between the
  // neighbouring entries. Positions past the table give its last entry.
  [[nodiscard]] double getBeat(int position, int top) const;

 private:
  std::vector<double> percent_;
};
