#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/managed.h"

class TaskEngine;

// A frame-driven task: cycles of `spendTime` milliseconds (0: one frame), `loop` 0 or 1 for
// one cycle, n for n cycles, -1 endless. Paused time does not count.
class TimedTask final {
 public:
  double spendTime = 0;
  int loop = 0;
  std::function<void()> onBegan;                                  // inside addTask
  std::function<void(double elapsed, double spendTime)> onProgressing;  // every frame
  std::function<void()> onEnded;                                  // end of every cycle
  std::optional<double> beginTime;                                // engine clock, ms

  // Filled by the engine.
  std::string id;
  bool isFinished = false;
  int finishedCount = 0;
  bool isPaused = false;
  double pausedTime = 0;
  double pauseBeginTime = 0;

  // Only for a finished task: runs it again from now (counts are kept).
  void restart();
  // Finishes the task at once, without `onEnded`.
  void close();
  // Takes a finished task out of its engine; false (and nothing happens) while it runs.
  bool remove();
  void pause();
  void resume();

  // The engine's own bookkeeping (public only so that a task can be built with designated
  // initialisers).
  struct Map;
  std::weak_ptr<Map> parent_;
  std::function<double()> clock_;
  bool inMap_ = false;
  [[nodiscard]] double now() const { return clock_ ? clock_() : 0; }
};

// The game's one scheduler (`te`): `tick` runs once per frame from the platform's per-frame
// event. Tasks may add, close, pause or remove tasks from their callbacks; a task added
// during a tick is first advanced at the next tick.
class TaskEngine final : public Managed<TaskEngine> {
 public:
  using Clock = std::function<double()>;  // milliseconds since the application started

  explicit TaskEngine(Clock clock);

  std::shared_ptr<TimedTask> addTask(std::shared_ptr<TimedTask> task);
  std::shared_ptr<TimedTask> addTask(TimedTask task) {
    return addTask(std::make_shared<TimedTask>(std::move(task)));
  }
  // Closes every task and starts a new empty map; old tasks' `remove` acts on the old map.
  void clear();
  void tick();

  [[nodiscard]] int taskCount() const { return taskCount_; }
  [[nodiscard]] std::size_t size() const;
  [[nodiscard]] double now() const { return clock_(); }

 private:
  Clock clock_;
  std::shared_ptr<TimedTask::Map> tasks_;
  int taskCount_ = 0;
};

struct TimedTask::Map {
  std::map<long, std::shared_ptr<TimedTask>> tasks;
};

// The process-wide engine, reached as `te->addTask(...)`.
struct TaskEngineRef {
  TaskEngine* operator->() const { return &TaskEngine::instance(); }
  TaskEngine& operator*() const { return TaskEngine::instance(); }
};
inline constexpr TaskEngineRef te{};
