#pragma once

#include <functional>
#include <memory>

class TimedTask;

namespace qm {

// A per-frame step owned by one object: a TimedTask on the game's task engine when one is
// bound (spendTime 0, loop -1, the step in onEnded), else a platform per-frame listener.
class FrameTask final {
 public:
  FrameTask() = default;
  FrameTask(const FrameTask&) = delete;
  FrameTask& operator=(const FrameTask&) = delete;
  ~FrameTask() { stop(); }
  void start(std::function<void()> step);
  void stop();
  [[nodiscard]] bool running() const { return task_ != nullptr || listener_ != 0; }

 private:
  std::shared_ptr<TimedTask> task_;
  std::uint64_t listener_ = 0;
};

}  // namespace qm
