/*
 * Runs a step over and over through the task engine if one is bound, otherwise through the
 * platform's frame listeners.
 */
#include "battle/frame_task.h"

#include "core/TaskEngine.h"
#include "platform/core/engine.h"

namespace qm {

void FrameTask::start(std::function<void()> step) {
  // Stopping first means a second start replaces the old step instead of running both.
  stop();
  if (TaskEngine::bound()) {
    TimedTask t;
    t.spendTime = 0;
    t.loop = -1;
    t.onEnded = std::move(step);
    task_ = te->addTask(std::move(t));
  } else if (Engine::exists()) {
    listener_ = Engine::current().frameListeners().add([step = std::move(step)](const FrameEvent&) { step(); });
  }
}

void FrameTask::stop() {
  if (task_) {
    task_->close();
    task_->remove();
    task_ = nullptr;
  }
  if (listener_ && Engine::exists()) Engine::current().frameListeners().remove(listener_);
  listener_ = 0;
}

}  // namespace qm
