#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/anim/tweens.h"
#include "platform/display/container.h"
#include "platform/display/shape.h"

namespace qm {

class ScrollView;

// "began", "moved", "ended" of the touch that drags the content, and limit reports: when the
// content reaches an end, `limitReached` with the way it was moving ("up", "down", "left",
// "right").
struct ScrollEvent {
  std::string phase;
  bool limitReached = false;
  std::string direction;
  double x = 0, y = 0, xStart = 0, yStart = 0;  // content units
  ScrollView* target = nullptr;
};

struct ScrollViewOptions {
  double left = 0, top = 0;             // where the view's top-left corner stands (parent units)
  double width = 0, height = 0;         // the view
  double scrollWidth = 0, scrollHeight = 0;  // the content area; 0 = the view's size
  bool horizontalScrollDisabled = false;
  bool verticalScrollDisabled = false;
  bool isBounceEnabled = true;
  bool hideBackground = false;
  bool hideScrollBar = false;
  Color backgroundColor{1, 1, 1, 1};
  std::string id;
  std::function<bool(const ScrollEvent&)> listener;
};

// A clipped view onto a larger content group that the player drags. Content positions are
// the content's offset from the view's top-left corner: 0 at the start, negative further on.
class ScrollView final : public Container {
 public:
  static std::shared_ptr<ScrollView> create(const ScrollViewOptions& options);
  ~ScrollView() override;

  [[nodiscard]] const char* kind() const override { return "scrollview"; }
  // Put the scrolled objects here (top-left of the content area is 0, 0).
  [[nodiscard]] Group& content() const { return *content_; }

  void setViewSize(double width, double height);
  void setScrollSize(double width, double height);
  [[nodiscard]] Point contentPosition() const { return {content_->x, content_->y}; }
  // Moves at once, within the limits.
  void setContentPosition(double x, double y);
  // Moves there over `timeMs`, then calls onComplete (a newer scroll or a drag cancels it).
  void scrollToPosition(double x, double y, double timeMs, std::function<void()> onComplete = {});
  void setHorizontalScrollDisabled(bool off) { lockX_ = off; }
  void setVerticalScrollDisabled(bool off) { lockY_ = off; }
  [[nodiscard]] bool horizontalScrollDisabled() const { return lockX_; }
  [[nodiscard]] bool verticalScrollDisabled() const { return lockY_; }
  void setBounce(bool on) { bounce_ = on; }

  // Hands a touch that began on an object inside (a button) to the view: the view drags from
  // here on and the object should report "cancelled".
  void takeFocus(const TouchEvent& e);

  [[nodiscard]] bool hitsPointAt(Point content, const Affine& world) const override;
  [[nodiscard]] double minX() const;  // the furthest the content may go (<= 0)
  [[nodiscard]] double minY() const;

  explicit ScrollView(const ScrollViewOptions& o);

 private:
  bool onTouch(const TouchEvent& e);
  void dragTo(double x, double y);
  void release();
  void report(const char* phase, const TouchEvent& e);
  void reportLimit(const char* direction, const TouchEvent& e);
  void updateBar();
  void stopMotion();

  std::shared_ptr<Group> content_;
  std::shared_ptr<qm::Shape> background_, bar_;
  std::function<bool(const ScrollEvent&)> listener_;
  double scrollW_, scrollH_;
  bool lockX_, lockY_, bounce_, hideBar_;
  bool dragging_ = false;
  double grabX_ = 0, grabY_ = 0;        // content position when the drag began
  double touchX_ = 0, touchY_ = 0;      // where it began
  double lastX_ = 0, lastY_ = 0, lastT_ = 0, velX_ = 0, velY_ = 0;
  bool atLimitX_ = false, atLimitY_ = false;
  TweenHandle motion_;
};

}  // namespace qm
