#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/input/touch_event.h"

namespace qm {

class Group;
class DrawContext;
class Texture;

enum class BlendMode { Normal, Add, Multiply, Screen };

// "normal", "add", "multiply", "screen"; anything else is Normal (and logged).
[[nodiscard]] BlendMode blendModeFromName(const std::string& name);
[[nodiscard]] const char* blendModeName(BlendMode mode);

// An image mask: white shows, black hides; positioned in the masked object's local units.
struct Mask {
  std::shared_ptr<Texture> texture;
  double x = 0, y = 0;          // centre of the mask in local units
  double xScale = 1, yScale = 1;
};

using ListenerId = std::uint64_t;

// A node of the display tree. Always held by std::shared_ptr (make one with the
// kind's `create`). Units are content units, y down; rotation is in degrees clockwise.
// Local coordinates have their origin at the object's anchor point, so a 100 x 50 image with
// the default anchor (0.5, 0.5) covers local [-50, 50] x [-25, 25].
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // Transform and look. Plain fields: read and write them directly.
  double x = 0, y = 0;
  double anchorX = 0.5, anchorY = 0.5;  // 0 = left/top, 1 = right/bottom; groups ignore it
  double xScale = 1, yScale = 1;        // negative flips
  double rotation = 0;                  // degrees clockwise
  double alpha = 1;                     // 0..1, multiplied down the tree
  bool isVisible = true;
  bool isHitTestable = false;  // hit even while invisible or at alpha 0
  BlendMode blendMode = BlendMode::Normal;
  std::string id;  // set by layout loaders; the script driver finds nodes by it

  void setBlendMode(const std::string& name) { blendMode = blendModeFromName(name); }
  // Tint multiplied into the object's pixels (images, text) or its fill colour (shapes).
  virtual void setFillColor(Color c) { fill_ = c; }
  [[nodiscard]] Color fillColor() const { return fill_; }
  void setScale(double s) { xScale = yScale = s; }
  void setPosition(double px, double py) { x = px; y = py; }

  // Natural, unscaled size of the object; 0 for groups (their bounds come from children).
  [[nodiscard]] virtual double width() const { return 0; }
  [[nodiscard]] virtual double height() const { return 0; }
  // "group", "image", "sprite", "rect", "roundedrect", "line", "text", "container".
  [[nodiscard]] virtual const char* kind() const = 0;
  // The text a label shows (system-font or bitmap-font), for the script driver's dump;
  // nullptr for objects that show no text.
  [[nodiscard]] virtual const std::string* shownText() const { return nullptr; }

  // Tree.
  [[nodiscard]] Group* parent() const { return parent_; }
  // Removes this object from its parent; harmless when it has none. Its listeners stay attached
  // (an object put back into a tree keeps working); tweens and timers bound to it stop once the
  // last shared_ptr is gone.
  void removeSelf();
  void toFront();
  void toBack();
  // The root of the tree this object is in (itself when it has no parent).
  [[nodiscard]] const DisplayObject* root() const;
  // This object as a group (what a dynamic_cast would give, without its cost); nullptr otherwise.
  [[nodiscard]] virtual Group* asGroup() { return nullptr; }
  [[nodiscard]] virtual const Group* asGroup() const { return nullptr; }
  [[nodiscard]] std::shared_ptr<DisplayObject> ptr() { return shared_from_this(); }

  // Local map (local -> parent units) and the map to content units.
  [[nodiscard]] Affine localTransform() const;
  [[nodiscard]] Affine contentTransform() const;
  [[nodiscard]] Point localToContent(Point local) const;
  [[nodiscard]] Point contentToLocal(Point content) const;
  // Local box of the object's own pixels (from the anchor); empty for groups.
  [[nodiscard]] virtual Bounds localBounds() const;
  // Axis-aligned box in content units around everything this object draws.
  [[nodiscard]] virtual Bounds contentBounds() const;
  // Alpha multiplied by every ancestor's; visibility of the whole chain.
  [[nodiscard]] double effectiveAlpha() const;
  [[nodiscard]] bool effectivelyVisible() const;

  // Touches: listeners are called front-most object first; returning true stops propagation.
  ListenerId addTouchListener(std::function<bool(const TouchEvent&)> fn);
  ListenerId addTapListener(std::function<bool(const TapEvent&)> fn);
  void removeListener(ListenerId id);
  void removeAllListeners();
  [[nodiscard]] bool hasTouchListeners() const { return !touchListeners_.empty(); }
  [[nodiscard]] bool hasTapListeners() const { return !tapListeners_.empty(); }
  // Whether this object or anything in its subtree has touch (tap) listeners: the dispatcher
  // skips whole subtrees that have none. Kept up to date by the listener and tree operations.
  [[nodiscard]] bool treeHasTouchListeners() const { return treeTouch_ > 0; }
  [[nodiscard]] bool treeHasTapListeners() const { return treeTap_ > 0; }
  // Whether `content` falls on this object's own pixels (its local box, or its children for a
  // group), clipping by ancestors' containers not considered.
  [[nodiscard]] bool hitsPoint(Point content) const {
    return hitsPointAt(content, contentTransform());
  }
  // The same with this object's content transform already known (`world`, local -> content).
  [[nodiscard]] virtual bool hitsPointAt(Point content, const Affine& world) const;
  bool dispatchTouch(const TouchEvent& e);  // true when a listener took it
  bool dispatchTap(const TapEvent& e);

  // Image mask; nullptr removes it.
  void setMask(std::shared_ptr<Mask> mask) { mask_ = std::move(mask); }
  [[nodiscard]] const std::shared_ptr<Mask>& mask() const { return mask_; }

  // Drawing: never changes state. `world` maps local units to content units.
  virtual void draw(DrawContext& dc, const Affine& world, double alpha) const {}

 protected:
  DisplayObject() = default;
  Color fill_{};

 private:
  friend class Group;
  Group* parent_ = nullptr;
  std::shared_ptr<Mask> mask_;
  struct TouchL {
    ListenerId id;
    std::function<bool(const TouchEvent&)> fn;
  };
  struct TapL {
    ListenerId id;
    std::function<bool(const TapEvent&)> fn;
  };
  std::vector<TouchL> touchListeners_;
  std::vector<TapL> tapListeners_;
  // Listeners on this object and its whole subtree.
  int treeTouch_ = 0, treeTap_ = 0;
  void addTreeListeners(int touch, int tap);
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

}  // namespace qm
