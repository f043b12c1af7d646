#pragma once

#include "platform/display/group.h"

namespace qm {

// A group that clips its children to a width x height box around its anchor point
// (children are placed relative to that anchor point, like a group's origin).
class Container : public Group {
 public:
  static std::shared_ptr<Container> create(double width, double height);

  [[nodiscard]] const char* kind() const override { return "container"; }
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) { w_ = w; h_ = h; }

  [[nodiscard]] Bounds localBounds() const override;
  [[nodiscard]] Bounds contentBounds() const override;
  [[nodiscard]] bool clipsChildren() const override { return true; }
  [[nodiscard]] bool hitsPointAt(Point content, const Affine& world) const override;
  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

  Container(double w, double h) : w_(w), h_(h) {}

 private:
  double w_, h_;
};

}  // namespace qm
