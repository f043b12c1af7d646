#pragma once

#include <memory>

#include "platform/display/group.h"

namespace qm {

// The breathing frame of four corner brackets that marks one cell. Its owner places it
// (x, y at a cube's centre), shows or hides it, and calls enterFrame once per frame.
class AimCursor final : public Group {
 public:
  // cell: the size of the marked cell in content units.
  static std::shared_ptr<AimCursor> create(double cell = 90);

  // One breathing step: the offset goes 1, 2, ..., 10, 9, ..., 0, 1, ... (20 frames a cycle).
  void enterFrame();
  [[nodiscard]] int offset() const { return offset_; }
  // The layout's tree (nullptr when the brackets were built without the loader).
  [[nodiscard]] const GroupPtr& tui() const { return tui_; }
  // "tl", "tr", "bl", "br"; nullptr for another id.
  [[nodiscard]] DisplayPtr corner(const std::string& id) const;

  struct Corner {
    DisplayPtr node;
    double orgX = 0, orgY = 0;
    int sx = 0, sy = 0;  // which way is outward
  };

 private:
  AimCursor() = default;
  void place();
  Corner corners_[4];
  GroupPtr tui_;  // the layout, when loaded
  int offset_ = 0;
  bool outward_ = true;
};

using AimCursorPtr = std::shared_ptr<AimCursor>;

}  // namespace qm
