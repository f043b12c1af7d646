/*
 * Runs timed tasks from a per-frame tick. The engine numbers each added task and keeps it in a
 * shared map; tick reports progress, ends or repeats cycles and calls onEnded. Finished tasks stay
 * in the map until remove or clear takes them out.
 */
#include "core/TaskEngine.h"

#include <algorithm>
#include <vector>

void TimedTask::restart() {
  if (!isFinished) return;
  isFinished = false;
  beginTime = now();
}

void TimedTask::close() { isFinished = true; }

bool TimedTask::remove() {
  if (!isFinished) return false;
  // After clear the old map may be gone; the task is then only marked as removed.
  if (auto map = parent_.lock()) {
    map->tasks.erase(std::stol(id));
  }
  inMap_ = false;
  return true;
}

void TimedTask::pause() {
  pauseBeginTime = now();
  isPaused = true;
}

void TimedTask::resume() {
  if (!isPaused) return;
  pausedTime += now() - pauseBeginTime;
  isPaused = false;
}

TaskEngine::TaskEngine(Clock clock)
    : clock_(std::move(clock)), tasks_(std::make_shared<TimedTask::Map>()) {}

std::shared_ptr<TimedTask> TaskEngine::addTask(std::shared_ptr<TimedTask> task) {
  if (!task) return task;
  const long n = taskCount_++;
  task->id = std::to_string(n);
  tasks_->tasks[n] = task;
  task->inMap_ = true;
  task->parent_ = tasks_;
  task->clock_ = clock_;
  task->isFinished = false;
  // A start time set by the caller is kept.
  if (!task->beginTime) task->beginTime = clock_();
  if (task->onBegan) task->onBegan();
  task->finishedCount = 0;
  task->isPaused = false;
  task->pausedTime = 0;
  return task;
}

void TaskEngine::clear() {
  for (auto& [id, task] : tasks_->tasks) task->close();
  tasks_ = std::make_shared<TimedTask::Map>();
}

std::size_t TaskEngine::size() const { return tasks_->tasks.size(); }

void TaskEngine::tick() {
  // A snapshot, so callbacks may add or remove tasks; removed ones are skipped below.
  std::vector<std::shared_ptr<TimedTask>> snapshot;
  snapshot.reserve(tasks_->tasks.size());
  for (auto& [id, task] : tasks_->tasks) snapshot.push_back(task);
  for (auto& task : snapshot) {
    if (!task->inMap_ || task->isFinished || task->isPaused) continue;
    const double begin = task->beginTime.value_or(0);
    // Capped at a full cycle: begun at 1000 with 200 paused, a 400 ms task at clock 1700 reports
    // 400, not 500.
    const double elapsed = std::min(clock_() - begin - task->pausedTime, task->spendTime);
    if (task->onProgressing) task->onProgressing(elapsed, task->spendTime);
    // onProgressing may have closed, paused or removed this task.
    if (!task->inMap_ || task->isFinished || task->isPaused) continue;
    const double now = clock_();
    if (now > task->beginTime.value_or(0) + task->spendTime + task->pausedTime) {
      task->pausedTime = 0;
      if (task->loop == -1) {
        task->beginTime = now;
      } else if (task->loop > 0) {
        if (++task->finishedCount >= task->loop)
          task->isFinished = true;
        else
          task->beginTime = now;
      } else {
        task->isFinished = true;
      }
      // Called after the state is settled, so onEnded can already restart or remove a finished
      // task.
      if (task->onEnded) task->onEnded();
    }
  }
}
