#pragma once

#include <memory>
#include <vector>

#include "platform/display/display_object.h"

namespace qm {

// A display group: child order is draw order (last child drawn on top, hit first).
class Group : public DisplayObject {
 public:
  static std::shared_ptr<Group> create();
  // Convenience: a new group already inserted into `parent`.
  static std::shared_ptr<Group> create(Group& parent);

  [[nodiscard]] const char* kind() const override { return "group"; }

  // Appends on top; moves the child out of its old parent first.
  void insert(DisplayPtr child);
  // Inserts at a 0-based index (clamped to 0..numChildren()).
  void insert(int index, DisplayPtr child);
  void remove(DisplayObject& child);
  void removeAll();
  [[nodiscard]] int numChildren() const { return static_cast<int>(children_.size()); }
  // 0-based; nullptr when out of range.
  [[nodiscard]] DisplayPtr childAt(int index) const;
  [[nodiscard]] int indexOf(const DisplayObject& child) const;  // -1 when not a child
  [[nodiscard]] const std::vector<DisplayPtr>& children() const { return children_; }
  // Depth-first search of the subtree (this group included) for an object with `id`.
  [[nodiscard]] DisplayPtr findById(const std::string& id);

  [[nodiscard]] Bounds contentBounds() const override;
  [[nodiscard]] bool hitsPoint(Point content) const override;
  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

 protected:
  Group() = default;
  friend class DisplayObject;
  std::vector<DisplayPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace qm
