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

  ~Group() override;

  [[nodiscard]] const char* kind() const override { return "group"; }
  [[nodiscard]] Group* asGroup() override { return this; }
  [[nodiscard]] const Group* asGroup() const override { return this; }
  // Whether this group cuts its children (drawing and touches) to its own box.
  [[nodiscard]] virtual bool clipsChildren() const { return false; }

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
  [[nodiscard]] bool hitsPointAt(Point content, const Affine& world) const override;
  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

 protected:
  Group() = default;
  friend class DisplayObject;
  std::vector<DisplayPtr> children_;
};

using GroupPtr = std::shared_ptr<Group>;

}  // namespace qm
