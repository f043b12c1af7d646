#pragma once

#include <cstdint>
#include <random>

namespace qm {

// The game's seedable random generator (one stream; seed it once at start-up).
class Random final {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void seed(std::uint64_t s) { gen_.seed(s); }
  // Uniform in [0, 1).
  double next();
  // Uniform integer in [1, n] (n < 1 gives 1).
  int next(int n);
  // Uniform integer in [lo, hi] (swapped when hi < lo).
  int next(int lo, int hi);

  // The process-wide generator the game uses.
  static Random& global();

 private:
  std::mt19937_64 gen_;
};

}  // namespace qm
