/*
 * Plays runs of sheet frames over time and reports progress to a listener. play puts the sprite on
 * a shared list of weak references; advanceAll walks that list and calls advance, which turns
 * elapsed time into a frame number, shows it and emits events. Pausing only clears a flag, and the
 * sprite leaves the list at the end of the next advanceAll. Frame numbers are 1-based within the
 * current sequence and are mapped to sheet frames when shown.
 */
#include "platform/display/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace qm {

namespace {
// Weak references, so being on the list does not keep a sprite alive.
std::vector<std::weak_ptr<Sprite>>& playing() {
  static std::vector<std::weak_ptr<Sprite>> p;
  return p;
}
constexpr double kDefaultFrameMs = 1000.0 / 60.0;
}  // namespace

LoopDirection loopDirectionFromName(const std::string& name) {
  if (name == "backward") return LoopDirection::Backward;
  if (name == "bounce") return LoopDirection::Bounce;
  return LoopDirection::Forward;
}

Sprite::Sprite(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences)
    : sequences_(std::move(sequences)) {
  // There must be at least one sequence, as current_ indexes the list unchecked; the default one
  // covers the whole sheet.
  if (sequences_.empty()) {
    SpriteSequence all;
    all.count = sheet ? sheet->frameCount() : 1;
    sequences_.push_back(all);
  }
  if (sheet) {
    texture_ = sheet->texture();
    sheet_ = std::move(sheet);
  }
  // Sets fullW_ and fullH_, so it has to run before the box size is copied from them.
  show(1);
  w_ = fullW_;
  h_ = fullH_;
}

std::shared_ptr<Sprite> Sprite::create(ImageSheetPtr sheet, std::vector<SpriteSequence> sequences) {
  return std::make_shared<Sprite>(std::move(sheet), std::move(sequences));
}

const std::string& Sprite::sequence() const { return sequences_[current_].name; }

int Sprite::sequenceLength() const {
  const auto& s = sequences_[current_];
  int n = s.frames.empty() ? s.count : static_cast<int>(s.frames.size());
  return std::max(n, 1);
}

// Frames played per loop: a bounce runs 1..n..2 (2n - 2 steps) before coming back to 1.
static int stepsPerLoop(int n, LoopDirection d) {
  return (d == LoopDirection::Bounce && n > 1) ? 2 * n - 2 : n;
}

// An explicit frames list wins over start and count. Otherwise start 5 with frame 2 gives sheet
// frame 6.
int Sprite::sheetFrameFor(int frameInSeq) const {
  const auto& s = sequences_[current_];
  if (!s.frames.empty()) return s.frames[std::clamp(frameInSeq, 1, sequenceLength()) - 1];
  return s.start + std::clamp(frameInSeq, 1, sequenceLength()) - 1;
}

void Sprite::show(int frameInSeq) {
  frameInSeq_ = std::clamp(frameInSeq, 1, sequenceLength());
  if (sheet_) showFrame(sheet_->frame(sheetFrameFor(frameInSeq_)));
}

void Sprite::emit(const char* phase) {
  if (listener_) listener_({phase, sequence(), frameInSeq_});
}

void Sprite::setSequence(const std::string& name) {
  for (std::size_t i = 0; i < sequences_.size(); ++i) {
    if (sequences_[i].name == name) {
      current_ = static_cast<int>(i);
      playing_ = false;
      elapsed_ = 0;
      loopsDone_ = 0;
      show(sequences_[current_].loopDirection == LoopDirection::Backward ? sequenceLength() : 1);
      return;
    }
  }
  logWarn("sprite: no sequence \"" + name + "\"");
}

void Sprite::play() {
  if (playing_) return;
  playing_ = true;
  // Needs a sprite owned by a shared_ptr. Elapsed time and loop count are left alone, so play
  // after pause resumes where it stopped.
  auto self = std::static_pointer_cast<Sprite>(shared_from_this());
  auto& p = playing();
  std::erase_if(p, [](auto& w) { return w.expired(); });
  // A sprite paused and restarted between two ticks is still listed; a second entry would advance
  // it twice per tick.
  if (std::none_of(p.begin(), p.end(), [&](auto& w) { return w.lock() == self; }))
    p.push_back(self);
  emit("began");
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int frame) {
  elapsed_ = 0;
  loopsDone_ = 0;
  show(frame);
}

void Sprite::advance(double ms) {
  if (!playing_) return;
  const auto& s = sequences_[current_];
  int n = sequenceLength();
  int steps = stepsPerLoop(n, s.loopDirection);
  // The sequence time covers n frames, not a bounce's way back: 4 frames in 400 ms last 100 ms
  // each, and the 6-step bounce loop takes 600 ms.
  double frameMs = s.time > 0 ? s.time / n : kDefaultFrameMs;
  double loopMs = frameMs * steps;
  elapsed_ += ms;
  // A long tick can finish several loops, each with its own event.
  while (elapsed_ >= loopMs) {
    elapsed_ -= loopMs;
    ++loopsDone_;
    if (s.loopCount > 0 && loopsDone_ >= s.loopCount) {
      playing_ = false;
      elapsed_ = 0;
      // Rest where the run ends: the last frame, the first going backward, and back at the
      // first after a bounce.
      int last = s.loopDirection == LoopDirection::Forward ? n : 1;
      show(last);
      emit("ended");
      return;
    }
    emit("loop");
    if (!playing_) return;  // the listener paused or changed it
  }
  // The cap keeps rounding in the division from giving a step past the loop's end.
  int step = std::min(static_cast<int>(elapsed_ / frameMs), steps - 1);
  int f;
  switch (s.loopDirection) {
    case LoopDirection::Backward: f = n - step; break;
    // For n = 4, steps 0 to 5 show 1, 2, 3, 4, 3, 2; step 4 gives 8 - 1 - 4 = 3.
    case LoopDirection::Bounce: f = step < n ? step + 1 : 2 * n - 1 - step; break;
    default: f = step + 1;
  }
  if (f != frameInSeq_) {
    show(f);
    emit("next");
  }
}

void Sprite::advanceAll(double ms) {
  // play may append to the shared list during the walk, which would invalidate its iterators.
  // Sprites newly added there are first advanced on the next call.
  auto p = playing();  // a listener may start other sprites
  for (auto& w : p)
    if (auto s = w.lock()) s->advance(ms);
  std::erase_if(playing(), [](auto& w) {
    auto s = w.lock();
    return !s || !s->isPlaying();
  });
}

}  // namespace qm
