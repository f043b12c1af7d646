#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/TaskEngine.h"
#include "toolkit/tui_node.h"
#include "platform/display/group.h"
#include "platform/display/sprite.h"

// What a talk overlay shows: the text typed out, and who to tell once the player closes it.
struct TalkOptions {
  std::string text;
  std::function<void(qm::Group& overlay)> onFinished;
  bool ghost = false;  // the side area's overlay with the ghost speaking ("pop_talking2")
};

// One open talk: types its text out, finishes it at the first tap on "btnContinue" and closes
// at the next, once.
class TalkOverlay final : public qm::Group {
 public:
  std::function<void(qm::Group&)> onFinished;
  std::string text;
  TuiNodePtr tui;
  bool textFinished = false;
  std::shared_ptr<TimedTask> textTask;
  qm::DisplayPtr personSprite;  // the ghost of "pop_talking2"

  [[nodiscard]] bool closing() const { return closing_; }
  // Whole text at once: stops the typing.
  void finishText();
  void close();
  ~TalkOverlay() override;

 private:
  friend std::shared_ptr<TalkOverlay> openTalk(TalkOptions options);
  bool onEvent(const TuiEvent& e);
  void showStep(int k);
  bool closing_ = false;
};

// The plain speech box ("pop_talking.tui") and the one with the ghost ("pop_talking2.tui").
std::shared_ptr<TalkOverlay> openTalk(TalkOptions options);
namespace pop_talking {
inline std::shared_ptr<TalkOverlay> show(TalkOptions o) { return openTalk(std::move(o)); }
}  // namespace pop_talking
namespace pop_talking2 {
inline std::shared_ptr<TalkOverlay> show(TalkOptions o) {
  o.ghost = true;
  return openTalk(std::move(o));
}
}  // namespace pop_talking2
