/*
 * Supplies easing curves by name as plain function pointers. Each family is written once in its
 * "in" form, and templates mirror and join that form into the others; a table built on first use
 * maps names to curves. Lookups drop the "easing." prefix first.
 */
#include "platform/anim/easing.h"

#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "platform/core/log.h"

namespace qm {

namespace {

constexpr double kPi = std::numbers::pi;

double inQuad(double t) { return t * t; }
double inCubic(double t) { return t * t * t; }
double inQuart(double t) { return t * t * t * t; }
double inQuint(double t) { return t * t * t * t * t; }
double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
// The formula alone would give 2^-10, about 0.001, at t = 0.
double inExpo(double t) { return t <= 0 ? 0 : std::pow(2, 10 * (t - 1)); }
// The max keeps a rounding error from putting a negative number under the root.
double inCirc(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
// Swings below 0 before it rises: t = 0.5 gives about -0.088.
double inBack(double t) {
  constexpr double s = 1.70158;
  return t * t * ((s + 1) * t - s);
}
double inElastic(double t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr double p = 0.3;
  return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * (2 * kPi) / p);
}
// Four parabolas that touch 1 where they meet: d * d equals n, so t = 1 / d gives exactly 1 in
// theory, as does 0.25 + 0.75 at 2 / d.
double outBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5 / d; return n * t * t + 0.75; }
  if (t < 2.5 / d) { t -= 2.25 / d; return n * t * t + 0.9375; }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }

// out(f)(t) = 1 - f(1 - t); inOut and outIn join the halves.
template <double (*F)(double)>
double outOf(double t) { return 1 - F(1 - t); }
template <double (*F)(double)>
double inOutOf(double t) { return t < 0.5 ? F(2 * t) / 2 : 1 - F(2 - 2 * t) / 2; }
// Slows towards the middle and speeds up after it: with inQuad, t = 0.25 gives 0.375.
template <double (*F)(double)>
double outInOf(double t) { return t < 0.5 ? (1 - F(1 - 2 * t)) / 2 : 0.5 + F(2 * t - 1) / 2; }

double continuousLoop(double t) { return t < 0.5 ? 2 * t : 2 - 2 * t; }

#define QM_EASE(Name, F) \
  {"in" Name, F}, {"out" Name, outOf<F>}, {"inOut" Name, inOutOf<F>}, {"outIn" Name, outInOf<F>}

const std::map<std::string, Easing>& table() {
  static const std::map<std::string, Easing> t = {
      {"linear", easeLinear},
      {"continuousLoop", continuousLoop},
      QM_EASE("Quad", inQuad),
      QM_EASE("Cubic", inCubic),
      QM_EASE("Quart", inQuart),
      QM_EASE("Quint", inQuint),
      QM_EASE("Sine", inSine),
      QM_EASE("Expo", inExpo),
      QM_EASE("Circ", inCirc),
      QM_EASE("Back", inBack),
      QM_EASE("Elastic", inElastic),
      QM_EASE("Bounce", inBounce),
  };
  return t;
}

std::string bare(const std::string& name) {
  return name.rfind("easing.", 0) == 0 ? name.substr(7) : name;
}

}  // namespace

double easeLinear(double t) { return t; }

bool isEasingName(const std::string& name) { return table().count(bare(name)) > 0; }

Easing easingByName(const std::string& name) {
  auto& t = table();
  if (auto it = t.find(bare(name)); it != t.end()) return it->second;
  static std::set<std::string> warned;
  // An empty name gives linear without a log line.
  if (!name.empty() && warned.insert(name).second)
    logWarn("tween: unknown easing \"" + name + "\", using linear");
  return easeLinear;
}

}  // namespace qm
