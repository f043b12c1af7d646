#pragma once

#include <algorithm>
#include <cmath>

namespace qm {

// Content units: the logical screen, origin top-left, y down.
struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  int width = 0;
  int height = 0;
};

// An axis-aligned box in content units (xMin <= xMax when not empty).
struct Bounds {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  [[nodiscard]] double width() const { return xMax - xMin; }
  [[nodiscard]] double height() const { return yMax - yMin; }
  [[nodiscard]] Point centre() const { return {(xMin + xMax) / 2, (yMin + yMax) / 2}; }
  [[nodiscard]] bool contains(Point p) const {
    return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax;
  }
  [[nodiscard]] bool empty() const { return xMax < xMin || yMax < yMin; }
  void unite(const Bounds& o) {
    if (o.empty()) return;
    if (empty()) {
      *this = o;
      return;
    }
    xMin = std::min(xMin, o.xMin);
    yMin = std::min(yMin, o.yMin);
    xMax = std::max(xMax, o.xMax);
    yMax = std::max(yMax, o.yMax);
  }
  static Bounds none() { return {0, 0, -1, -1}; }
};

// Colour channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: apply o first, then this.
  [[nodiscard]] Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  [[nodiscard]] double determinant() const { return a * d - b * c; }
  // Identity when the map is singular (a scale of 0): nothing can be hit through it anyway.
  [[nodiscard]] Affine inverse() const {
    double det = determinant();
    if (std::abs(det) < 1e-12) return {};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  [[nodiscard]] bool singular() const { return std::abs(determinant()) < 1e-12; }
};

}  // namespace qm
