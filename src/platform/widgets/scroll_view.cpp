/*
 * Moves a content group inside a fixed view by drag, flick or call, and keeps a scroll bar in
 * step. The content's position runs from 0 at the start to minX() or minY() at the far end, so
 * scrolling forward makes it more negative. A touch goes through takeFocus(), dragTo() and
 * release(), which leaves any glide or spring back to scrollToPosition(). One tween handle,
 * motion_, stands for that movement, and new drags and position calls cancel it first.
 */
#include "platform/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace qm {
namespace {

constexpr double kBarWidth = 6;
constexpr double kSpringBackMs = 300;
constexpr double kMomentumMs = 400;
constexpr double kMinFlick = 0.05;  // units per millisecond

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(const ScrollViewOptions& options) {
  auto view = std::make_shared<ScrollView>(options);
  view->addTouchListener([raw = view.get()](const TouchEvent& e) { return raw->onTouch(e); });
  return view;
}

ScrollView::ScrollView(const ScrollViewOptions& o)
    : Container(o.width, o.height),
      listener_(o.listener),
      scrollW_(o.scrollWidth > 0 ? o.scrollWidth : o.width),
      scrollH_(o.scrollHeight > 0 ? o.scrollHeight : o.height),
      lockX_(o.horizontalScrollDisabled),
      lockY_(o.verticalScrollDisabled),
      bounce_(o.isBounceEnabled),
      hideBar_(o.hideScrollBar) {
  anchorX = anchorY = 0;
  x = o.left;
  y = o.top;
  id = o.id;
  background_ = qm::Shape::rect(o.width, o.height);
  background_->anchorX = background_->anchorY = 0;
  background_->setFillColor(o.backgroundColor);
  background_->isVisible = !o.hideBackground;
  insert(background_);
  content_ = Group::create();
  insert(content_);
  bar_ = qm::Shape::roundedRect(kBarWidth, 10, kBarWidth / 2);
  bar_->anchorX = 1;
  bar_->anchorY = 0;
  bar_->setFillColor({0, 0, 0, 0.4f});
  insert(bar_);
  updateBar();
}

ScrollView::~ScrollView() {
  // The tween's and the frame listener's callbacks hold a raw `this`, so both are cancelled before
  // the view goes.
  motion_.cancel();
  if (Engine::exists()) Engine::current().frameListeners().cancelAll(this);
}

// A view 400 high over content 1000 high gives minY() = -600; content that fits gives 0, which
// leaves no range to scroll.
double ScrollView::minX() const { return std::min(0.0, width() - scrollW_); }
double ScrollView::minY() const { return std::min(0.0, height() - scrollH_); }

bool ScrollView::hitsPointAt(Point content, const Affine& world) const {
  // The whole view takes touches, its empty parts and a hidden background included.
  return DisplayObject::hitsPointAt(content, world);
}

void ScrollView::setViewSize(double w, double h) {
  setSize(w, h);
  background_->setSize(w, h);
  setContentPosition(content_->x, content_->y);
}

void ScrollView::setScrollSize(double w, double h) {
  scrollW_ = w > 0 ? w : width();
  scrollH_ = h > 0 ? h : height();
  setContentPosition(content_->x, content_->y);
}

void ScrollView::setContentPosition(double px, double py) {
  stopMotion();
  content_->x = std::clamp(px, minX(), 0.0);
  content_->y = std::clamp(py, minY(), 0.0);
  updateBar();
}

void ScrollView::scrollToPosition(double px, double py, double timeMs,
                                  std::function<void()> onComplete) {
  stopMotion();
  px = std::clamp(px, minX(), 0.0);
  py = std::clamp(py, minY(), 0.0);
  if (!Engine::exists() || timeMs <= 0) {
    content_->x = px;
    content_->y = py;
    updateBar();
    if (onComplete) onComplete();
    return;
  }
  // Weak, so a glide does not keep the view alive; the callbacks test it before they use the
  // view's members.
  std::weak_ptr<DisplayObject> self = ptr();
  // The bar follows the content while it glides.
  FrameListeners& frames = Engine::current().frameListeners();
  // stopMotion() ends only the tween, so a bar listener from an earlier glide may still be
  // registered.
  frames.cancelAll(this);
  frames.add(
      [self, this, &frames](const FrameEvent&) {
        if (self.expired() || !motion_.active()) {
          frames.cancelAll(this);
          return;
        }
        updateBar();
      },
      this);
  motion_ = Engine::current().tweens().to(
      content_, {.x = px, .y = py, .time = timeMs, .transition = "outQuad",
                 .onComplete = [self, this, done = std::move(onComplete)] {
                   if (self.expired()) return;
                   // The frame listener stops once the tween is no longer active, so the bar is
                   // set to the end position here.
                   updateBar();
                   if (done) done();
                 }});
}

// Begins a drag from the present point, either on a began or when a Button hands its touch over
// midway. The grab values are taken here, so the content does not jump by the distance already
// moved.
void ScrollView::takeFocus(const TouchEvent& e) {
  if (Engine::exists()) Engine::current().touches().setFocus(ptr(), e.id);
  stopMotion();
  dragging_ = true;
  grabX_ = content_->x;
  grabY_ = content_->y;
  touchX_ = lastX_ = e.x;
  touchY_ = lastY_ = e.y;
  lastT_ = e.time;
  velX_ = velY_ = 0;
  atLimitX_ = atLimitY_ = false;
  report("began", e);
}

bool ScrollView::onTouch(const TouchEvent& e) {
  switch (e.phase) {
    case TouchPhase::Began:
      takeFocus(e);
      break;
    case TouchPhase::Moved: {
      if (!dragging_) break;
      double dt = e.time - lastT_;
      // Two events with the same time would divide by zero. Old and new speed count half each: 20
      // units in 10 ms from rest gives 1, the same again 1.5.
      if (dt > 0) {
        velX_ = 0.5 * velX_ + 0.5 * (e.x - lastX_) / dt;
        velY_ = 0.5 * velY_ + 0.5 * (e.y - lastY_) / dt;
      }
      lastX_ = e.x;
      lastY_ = e.y;
      lastT_ = e.time;
      // Measured from the grab point and not step by step, so the bounce resistance does not build
      // up.
      dragTo(grabX_ + (e.x - touchX_), grabY_ + (e.y - touchY_));
      report("moved", e);
      // Limit reports after the move that reached them.
      bool limitX = !lockX_ && (content_->x >= 0 || content_->x <= minX()) && minX() < 0;
      bool limitY = !lockY_ && (content_->y >= 0 || content_->y <= minY()) && minY() < 0;
      // Reported only on arrival: staying at the limit is silent until the content leaves it and
      // returns, or a new drag begins.
      if (limitY && !atLimitY_) reportLimit(content_->y >= 0 ? "down" : "up", e);
      if (limitX && !atLimitX_) reportLimit(content_->x >= 0 ? "right" : "left", e);
      atLimitX_ = limitX;
      atLimitY_ = limitY;
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (!dragging_) break;
      dragging_ = false;
      if (Engine::exists()) Engine::current().touches().setFocus(nullptr, e.id);
      // This runs before the report, so a listener that calls scrollToPosition() on "ended"
      // replaces the glide just started.
      release();
      report("ended", e);
      break;
  }
  return true;
}

void ScrollView::dragTo(double px, double py) {
  // With lo = -600 and bounce, 40 becomes 20 and -700 becomes -650; without bounce they become 0
  // and -600.
  auto place = [this](double want, double lo) {
    if (want > 0) return bounce_ ? want / 2 : 0.0;  // past the start: resisted, or held
    if (want < lo) return bounce_ ? lo + (want - lo) / 2 : lo;
    return want;
  };
  // An axis with nothing to scroll stays put, bounce or not.
  if (!lockX_) content_->x = minX() < 0 ? place(px, minX()) : 0;
  if (!lockY_) content_->y = minY() < 0 ? place(py, minY()) : 0;
  updateBar();
}

void ScrollView::release() {
  double tx = content_->x, ty = content_->y;
  // An outQuad move over distance d in time T starts at speed 2d / T, so v * T / 2 makes the glide
  // set off at the finger's speed. At -1 unit per millisecond that is 200 units further, before
  // clamping.
  if (!lockX_ && std::abs(velX_) > kMinFlick) tx += velX_ * kMomentumMs / 2;
  if (!lockY_ && std::abs(velY_) > kMinFlick) ty += velY_ * kMomentumMs / 2;
  tx = std::clamp(tx, minX(), 0.0);
  ty = std::clamp(ty, minY(), 0.0);
  if (tx == content_->x && ty == content_->y) return;
  bool springBack = content_->x > 0 || content_->x < minX() || content_->y > 0 || content_->y < minY();
  scrollToPosition(tx, ty, springBack ? kSpringBackMs : kMomentumMs);
}

void ScrollView::stopMotion() { motion_.cancel(); }

void ScrollView::report(const char* phase, const TouchEvent& e) {
  if (!listener_) return;
  listener_({.phase = phase, .x = e.x, .y = e.y, .xStart = e.xStart, .yStart = e.yStart,
             .target = this});
}

void ScrollView::reportLimit(const char* direction, const TouchEvent& e) {
  if (!listener_) return;
  listener_({.phase = "moved", .limitReached = true, .direction = direction, .x = e.x, .y = e.y,
             .xStart = e.xStart, .yStart = e.yStart, .target = this});
}

void ScrollView::updateBar() {
  bool show = !hideBar_ && scrollH_ > height() && height() > 0;
  bar_->isVisible = show;
  if (!show) return;
  // A view of 400 over 1000 gives a bar of 160 with 240 of travel, so content at -300 of -600 puts
  // it at y = 120. Clamping the progress holds the bar at its end while the content is stretched
  // past its range.
  double barH = std::max(20.0, height() * height() / scrollH_);
  double travel = height() - barH;
  double progress = minY() < 0 ? std::clamp(content_->y / minY(), 0.0, 1.0) : 0;
  bar_->setSize(kBarWidth, barH);
  bar_->x = width() - 2;
  bar_->y = travel * progress;
}

}  // namespace qm
