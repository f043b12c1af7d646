/*
 * Holds one repeating engine task for a piece; a null task_ means there is nothing to stop, resume
 * or remove.
 */
#include "sidegames/piece_task.h"

#include "core/TaskEngine.h"
#include "core/mgr_audio.h"

void PieceTask::start(std::function<void()> step) {
  uninit();
  // With no engine bound task_ stays null, so stop, resume and uninit do nothing and running() is
  // false.
  if (!TaskEngine::bound()) return;
  task_ = te->addTask({.spendTime = 0,
                       .loop = -1,
                       .onProgressing = [step = std::move(step)](double, double) { step(); }});
}

void PieceTask::stop() {
  if (task_) task_->close();
}

void PieceTask::resume() {
  if (task_ && task_->isFinished) task_->restart();
}

void PieceTask::uninit() {
  if (!task_) return;
  task_->close();
  task_->remove();
  task_ = nullptr;
}

bool PieceTask::running() const { return task_ && !task_->isFinished; }

void playPieceSound(const std::string& id) {
  if (mgr_audio::bound()) mgr_audio::instance().playSound(id);
}
