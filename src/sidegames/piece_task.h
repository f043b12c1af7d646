#pragma once

#include <functional>
#include <memory>
#include <string>

class TimedTask;

// A piece's own step, once per frame on the game's task engine. Stopping keeps the task in the
// engine, so the pieces made first still step first after a resume (the fruits follow their
// pillars in the same frame).
class PieceTask final {
 public:
  PieceTask() = default;
  PieceTask(const PieceTask&) = delete;
  PieceTask& operator=(const PieceTask&) = delete;
  ~PieceTask() { uninit(); }

  // Adds the task, running; a task made before is dropped first.
  void start(std::function<void()> step);
  // Nothing happens when already stopped.
  void stop();
  // Nothing happens when running, or before start.
  void resume();
  // Takes the task out of the engine for good.
  void uninit();
  [[nodiscard]] bool running() const;

 private:
  std::shared_ptr<TimedTask> task_;
};

// Plays a sound effect when the audio manager is up (tests build pieces without one).
void playPieceSound(const std::string& id);
