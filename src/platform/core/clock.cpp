/*
 * Reads SDL's performance counter as milliseconds and sleeps in whole milliseconds; a wait below 1
 * ms returns at once.
 */
#include "platform/core/clock.h"

#include <SDL.h>

namespace qm {

double SystemClock::nowMs() const {
  static const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / freq;
}

void SystemClock::wait(double ms) {
  if (ms >= 1) SDL_Delay(static_cast<Uint32>(ms));
}

}  // namespace qm
