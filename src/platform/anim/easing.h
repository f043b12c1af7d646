#pragma once

#include <string>

namespace qm {

// Maps progress t in [0, 1] to eased progress (0 at t = 0 and 1 at t = 1, except
// "continuousLoop", which goes 0 -> 1 -> 0).
using Easing = double (*)(double t);

// By name: "linear", "inQuad", "outQuad", "inOutQuad", "outInQuad", the same for "Cubic",
// "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce", and "continuousLoop".
// An "easing." prefix is accepted. Unknown names give linear (logged once per name).
[[nodiscard]] Easing easingByName(const std::string& name);
[[nodiscard]] bool isEasingName(const std::string& name);

double easeLinear(double t);

}  // namespace qm
