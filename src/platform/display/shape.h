#pragma once

#include <memory>

#include "platform/display/display_object.h"

namespace qm {

// A rectangle or rounded rectangle with a fill and an optional stroke inside its edge.
class Shape : public DisplayObject {
 public:
  static std::shared_ptr<Shape> rect(double width, double height);
  static std::shared_ptr<Shape> roundedRect(double width, double height, double cornerRadius);

  [[nodiscard]] const char* kind() const override { return radius_ > 0 ? "roundedrect" : "rect"; }
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w; h_ = h; }
  [[nodiscard]] double cornerRadius() const { return radius_; }
  void setCornerRadius(double r) { radius_ = r; }

  // The fill is `setFillColor`; alpha 0 fill shows the stroke only.
  void setStrokeColor(Color c) { stroke_ = c; }
  void setStrokeWidth(double w) { strokeWidth_ = w; }
  [[nodiscard]] Color strokeColor() const { return stroke_; }
  [[nodiscard]] double strokeWidth() const { return strokeWidth_; }

  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

  Shape(double w, double h, double r) : w_(w), h_(h), radius_(r) {}

 private:
  double w_, h_, radius_;
  Color stroke_{0, 0, 0, 1};
  double strokeWidth_ = 0;
};

// A straight line from (0, 0) to (x2 - x1, y2 - y1) in its own units; placed at (x1, y1).
// Its anchor is its first point.
class Line : public DisplayObject {
 public:
  static std::shared_ptr<Line> create(double x1, double y1, double x2, double y2);

  [[nodiscard]] const char* kind() const override { return "line"; }
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;
  void setStrokeColor(Color c) { fill_ = c; }
  void setStrokeWidth(double w) { strokeWidth_ = w; }
  [[nodiscard]] double strokeWidth() const { return strokeWidth_; }
  [[nodiscard]] Bounds localBounds() const override;
  [[nodiscard]] bool hitsPointAt(Point content, const Affine& world) const override;
  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

  Line(double dx, double dy) : dx_(dx), dy_(dy) {}

 private:
  double dx_, dy_;
  double strokeWidth_ = 1;
};

using ShapePtr = std::shared_ptr<Shape>;
using LinePtr = std::shared_ptr<Line>;

}  // namespace qm
