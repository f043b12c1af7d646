#pragma once

#include <string>

namespace qm {

class DisplayObject;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// "began", "moved", "ended", "cancelled".
[[nodiscard]] const char* touchPhaseName(TouchPhase p);

// One step of a touch, in content units. `target` is the object whose listener is called.
struct TouchEvent {
  TouchPhase phase = TouchPhase::Began;
  double x = 0, y = 0;
  double xStart = 0, yStart = 0;  // where the touch began
  int id = 0;                     // which finger (the mouse is 0)
  double time = 0;                // engine milliseconds
  DisplayObject* target = nullptr;
  [[nodiscard]] const char* phaseName() const { return touchPhaseName(phase); }
};

// A tap: a touch that ended near where it began, within a short time. Taps carry no phase.
struct TapEvent {
  double x = 0, y = 0;
  int numTaps = 1;
  double time = 0;
  DisplayObject* target = nullptr;
};

}  // namespace qm
