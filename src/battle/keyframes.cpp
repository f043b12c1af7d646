/*
 * Turns keyframes into transitionSP steps and starts them as one chain; without an object or a
 * bound transitionSP, the handle is empty and done is not called.
 */
#include "battle/keyframes.h"

namespace qm {

KeyframeHandle playKeyframes(const DisplayPtr& object, std::vector<Keyframe> frames, std::function<void()> done,
                             bool loop) {
  if (!object || !transitionSP::bound()) return {};
  std::vector<TransitionStep> steps;
  steps.reserve(frames.size());
  for (const Keyframe& k : frames) {
    TransitionStep s;
    s.time = k.ms;
    s.x = k.x;
    s.y = k.y;
    // scale wins over the single axes: scale 2 with xScale 3 gives 2 on both.
    s.xScale = k.scale ? k.scale : k.xScale;
    s.yScale = k.scale ? k.scale : k.yScale;
    s.alpha = k.alpha;
    s.rotation = k.rotation;
    steps.push_back(std::move(s));
  }
  return KeyframeHandle(transitionSP::to(object, std::move(steps), std::move(done), loop));
}

}  // namespace qm
