#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/image.h"

namespace qm {

enum class LoopDirection { Forward, Backward, Bounce };

// "forward", "backward", "bounce"; anything else is Forward.
[[nodiscard]] LoopDirection loopDirectionFromName(const std::string& name);

// A named run of sheet frames: either `start` (1-based) and `count`, or an explicit `frames`
// list of 1-based frame numbers. `time` is the whole run in milliseconds (0: 1000/60 per frame);
// `loopCount` 0 loops for ever.
struct SpriteSequence {
  std::string name;
  int start = 1;
  int count = 1;
  std::vector<int> frames;
  double time = 0;
  int loopCount = 0;
  LoopDirection loopDirection = LoopDirection::Forward;
};

// "began" when play starts, "loop" at the end of each loop but the last, "ended" when the last
// loop is over (never for endless ones), "next" on every frame change.
struct SpriteEvent {
  std::string phase;
  std::string sequence;
  int frame = 1;  // frame within the sequence, 1-based
};

// A frame-sequence sprite. Advanced by the engine once per frame while playing.
class Sprite : public Image {
 public:
  static std::shared_ptr<Sprite> create(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);

  [[nodiscard]] const char* kind() const override { return "sprite"; }

  // Chooses a sequence and shows its first frame (stops playing). Unknown names are logged.
  void setSequence(const std::string& name);
  void play();
  void pause();
  // 1-based frame within the current sequence.
  void setFrame(int frame);
  [[nodiscard]] int frame() const { return frameInSeq_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] const std::string& sequence() const;
  // Called on sprite events; nullptr removes it.
  void setSpriteListener(std::function<void(const SpriteEvent&)> fn) { listener_ = std::move(fn); }

  // Moves the animation on by `ms` milliseconds (the engine calls this every frame).
  void advance(double ms);
  // Advances every playing sprite still alive.
  static void advanceAll(double ms);

  Sprite(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences);

 private:
  [[nodiscard]] int sequenceLength() const;
  [[nodiscard]] int sheetFrameFor(int frameInSeq) const;
  void show(int frameInSeq);
  void emit(const char* phase);
  std::vector<SpriteSequence> sequences_;
  int current_ = 0;
  int frameInSeq_ = 1;
  bool playing_ = false;
  double elapsed_ = 0;  // ms into the current loop
  int loopsDone_ = 0;
  std::function<void(const SpriteEvent&)> listener_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace qm
