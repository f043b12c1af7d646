#include "platform/core/clock.h"

#include <SDL.h>

namespace qm {

double SystemClock::nowMs() const {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq;
}

}  // namespace qm
