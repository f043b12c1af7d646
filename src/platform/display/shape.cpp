/*
 * Draws boxes and straight lines as filled polygons in the object's own units. A box is built as
 * one outline, or with a stroke as an inner outline for the fill and a ring between the two for
 * the stroke. A line is a thin four-cornered polygon around its segment, and its hit test measures
 * the distance to that same segment.
 */
#include "platform/display/shape.h"

#include <cmath>
#include <numbers>

#include "platform/render/draw_context.h"

namespace qm {

namespace {

// Outline of a (rounded) box, clockwise, same point count for any radius so rings pair up.
std::vector<Point> outline(double x0, double y0, double x1, double y1, double r) {
  constexpr int kSeg = 8;
  // The radius is held to half the shorter side, so opposite corners cannot overlap: a 100 x 20
  // box rounds by at most 10.
  r = std::max(0.0, std::min({r, (x1 - x0) / 2, (y1 - y0) / 2}));
  std::vector<Point> pts;
  // A square box has 4 points, a rounded one 4 corners of 9 points, 36 in all. Shape::draw tells
  // the two cases apart by that count.
  if (r <= 0) return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  struct Corner {
    double cx, cy, start;
  } corners[4] = {{x1 - r, y0 + r, -90}, {x1 - r, y1 - r, 0}, {x0 + r, y1 - r, 90}, {x0 + r, y0 + r, 180}};
  for (auto& c : corners) {
    for (int i = 0; i <= kSeg; ++i) {
      double a = (c.start + 90.0 * i / kSeg) * std::numbers::pi / 180.0;
      pts.push_back({c.cx + r * std::cos(a), c.cy + r * std::sin(a)});
    }
  }
  return pts;
}

}  // namespace

std::shared_ptr<Shape> Shape::rect(double width, double height) {
  return std::make_shared<Shape>(width, height, 0);
}

std::shared_ptr<Shape> Shape::roundedRect(double width, double height, double cornerRadius) {
  return std::make_shared<Shape>(width, height, cornerRadius);
}

void Shape::draw(DrawContext& dc, const Affine& world, double alpha) const {
  double x0 = -anchorX * w_, y0 = -anchorY * h_, x1 = x0 + w_, y1 = y0 + h_;
  if (w_ <= 0 || h_ <= 0) return;
  // Keeps the inner box from turning inside out: on a 100 x 20 box a stroke of 30 becomes 10.
  double sw = std::min(strokeWidth_, std::min(w_, h_) / 2);
  if (sw > 0) {
    auto outer = outline(x0, y0, x1, y1, radius_);
    if (outer.size() == 4) {
      auto inner = outline(x0 + sw, y0 + sw, x1 - sw, y1 - sw, 0);
      dc.fillPolygon(inner, world, fill_, alpha, blendMode);
      dc.fillRing(outer, inner, world, stroke_, alpha, blendMode);
    } else {
      // Taking the stroke off the radius keeps both arcs on the same centre: radius 10 with stroke
      // 4 gives an inner radius of 6.
      auto inner = outline(x0 + sw, y0 + sw, x1 - sw, y1 - sw, std::max(0.0, radius_ - sw));
      if (inner.size() != outer.size()) {
        // The inner box lost its rounding: give it the outer's point count.
        inner = outline(x0 + sw, y0 + sw, x1 - sw, y1 - sw, 1e-6);
      }
      dc.fillPolygon(inner, world, fill_, alpha, blendMode);
      dc.fillRing(outer, inner, world, stroke_, alpha, blendMode);
    }
  } else {
    dc.fillPolygon(outline(x0, y0, x1, y1, radius_), world, fill_, alpha, blendMode);
  }
}

std::shared_ptr<Line> Line::create(double x1, double y1, double x2, double y2) {
  auto l = std::make_shared<Line>(x2 - x1, y2 - y1);
  l->x = x1;
  l->y = y1;
  l->fill_ = {1, 1, 1, 1};
  return l;
}

double Line::width() const { return std::abs(dx_); }
double Line::height() const { return std::abs(dy_); }

// The end point may lie left of or above the first, hence the min and max. With dx_ -30 and stroke
// 4, x runs from -32 to 2.
Bounds Line::localBounds() const {
  double h = strokeWidth_ / 2;
  return {std::min(0.0, dx_) - h, std::min(0.0, dy_) - h, std::max(0.0, dx_) + h,
          std::max(0.0, dy_) + h};
}

bool Line::hitsPointAt(Point content, const Affine& world) const {
  if (world.singular()) return false;
  // Measured in the line's own units, so the tolerance below scales with the world transform.
  Point p = world.inverse().apply(content);
  double len2 = dx_ * dx_ + dy_ * dy_;
  // t is the nearest place on the segment, 0 at the first point and 1 at the last. A zero-length
  // line is treated as its first point, avoiding a division by zero.
  double t = len2 > 0 ? std::clamp((p.x * dx_ + p.y * dy_) / len2, 0.0, 1.0) : 0;
  double ex = p.x - t * dx_, ey = p.y - t * dy_;
  // Thin lines still get a reach of 1 unit to either side.
  return std::sqrt(ex * ex + ey * ey) <= std::max(strokeWidth_ / 2, 1.0);
}

void Line::draw(DrawContext& dc, const Affine& world, double alpha) const {
  double len = std::hypot(dx_, dy_);
  if (len <= 0 || strokeWidth_ <= 0) return;
  // Half the stroke width along the normal: for (30, 40) and stroke 10 the offset is (-4, 3).
  double nx = -dy_ / len * strokeWidth_ / 2, ny = dx_ / len * strokeWidth_ / 2;
  dc.fillPolygon({{nx, ny}, {dx_ + nx, dy_ + ny}, {dx_ - nx, dy_ - ny}, {-nx, -ny}}, world, fill_,
                 alpha, blendMode);
}

}  // namespace qm
