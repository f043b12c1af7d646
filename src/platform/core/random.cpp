#include "platform/core/random.h"

#include <utility>

namespace qm {

double Random::next() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

int Random::next(int n) { return n < 1 ? 1 : next(1, n); }

int Random::next(int lo, int hi) {
  if (hi < lo) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(gen_);
}

Random& Random::global() {
  static Random r;
  return r;
}

}  // namespace qm
