#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managed.h"
#include "toolkit/tui_node.h"
#include "platform/anim/timers.h"

// What a screen asks of a message box. A button shows only when its callback is given; a box
// without buttons closes after `time`.
struct MsgBoxOptions {
  std::string msg;
  std::optional<double> wrapWidth;
  std::optional<std::string> ok;      // caption of OK; the layout's when absent
  std::optional<std::string> cancel;  // caption of Cancel
  std::function<bool()> onOk;         // true keeps the box open
  std::function<void()> onCancel;
  std::string btnOk = "btnOk";
  std::string btnCancel = "btnCancel";
  double time = 2000;  // ms, for a box without buttons
};

// One open box: a full-screen dimmer and the layout on top of everything.
class MsgBox final : public std::enable_shared_from_this<MsgBox> {
 public:
  enum class State { Opening, Open, Closing, Gone };
  // Fades out in 300 ms, then removes the layout and the box; its buttons are dead from now on.
  void destroy();
  [[nodiscard]] State state() const { return state_; }

  std::shared_ptr<qm::Group> group;
  TuiNodePtr tui;
  TuiNodePtr okNode, cancelNode;

 private:
  friend class mgr_msgbox;
  bool onEvent(const TuiEvent& e);
  MsgBoxOptions options_;
  State state_ = State::Opening;
  qm::TimerHandle timer_;
};

// The game's modal question and notice, over whatever is shown (dialogs included).
class mgr_msgbox final : public Managed<mgr_msgbox> {
 public:
  ~mgr_msgbox();
  // Opens a box from a layout holding lblMsg and the two buttons (each with lblCaption).
  // Nothing happens without a layout; a layout that cannot be read is logged and nothing shows.
  std::shared_ptr<MsgBox> show(const std::string& layoutFile, MsgBoxOptions options);
  // Boxes not yet gone, oldest first.
  [[nodiscard]] const std::vector<std::shared_ptr<MsgBox>>& boxes() const { return boxes_; }

 private:
  friend class MsgBox;
  void forget(const MsgBox* box);
  std::vector<std::shared_ptr<MsgBox>> boxes_;
};
