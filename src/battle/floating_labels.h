#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/keyframes.h"
#include "platform/anim/arc_mover.h"
#include "platform/display/group.h"

namespace qm {

// Shows (current, max)-style values in a label node: a layout label fills its template's
// "{1}", "{2}"; a plain text shows the values joined by "/".
void showLabelParams(const DisplayPtr& label, const std::vector<nlohmann::json>& values);
void showLabelText(const DisplayPtr& label, const std::string& text);
// A number as labels show it: whole numbers without a fraction.
[[nodiscard]] std::string numberText(double v);

// The floating numbers an actor or bar starts ("label_damage.tui" with its "lblCaption"):
// each grows and shrinks by a chain while the arc mover carries it, then fades out in 200 ms
// and is removed. The owner's uninit stops and removes those still flying.
class FloatingLabels final {
 public:
  struct Flight {
    double x0, y0, x1, y1, apex, ms;
  };
  ~FloatingLabels() { stopAll(); }
  // The label node is returned so callers can read its caption.
  GroupPtr launch(Group& layer, const std::string& caption, std::vector<Keyframe> chain, Flight flight,
                  std::function<void()> onLanded = {}, bool fadeAtEnd = true);
  void stopAll();
  [[nodiscard]] size_t flying() const { return live_.size(); }

 private:
  struct Live {
    GroupPtr node;
    KeyframeHandle chain;
    ArcHandle arc;
  };
  std::vector<std::shared_ptr<Live>> live_;
};

}  // namespace qm
