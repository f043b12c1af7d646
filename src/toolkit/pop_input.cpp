/*
 * Shows a one-field text dialog and reports the answer once it has left the scene. The parameters
 * travel through one static slot: open() fills it, and the constructor empties it into the dialog.
 * A button press only records the text and the button id, which onDidExitScene() later turns into
 * a callback.
 */
#include "toolkit/pop_input.h"

#include "core/log.h"
#include "toolkit/ui_sound.h"

namespace {

// Callbacks cannot travel in a dialog's JSON parameters; the next dialog made takes these.
InputDialogParams& pending() {
  static InputDialogParams p;
  return p;
}

}  // namespace

pop_input::pop_input() : LayoutDialog("pop_input.tui"), params_(std::move(pending())) {
  // A moved-from std::function has no specified state, so the slot is reset to keep these
  // callbacks from reaching a later dialog.
  pending() = {};
}

void pop_input::registerDialogs() {
  for (const char* name : {"pop_input", "common.pop_input"}) {
    registerDialog(name, [] { return std::make_shared<pop_input>(); });
  }
}

void pop_input::open(InputDialogParams params) {
  // Must come before show(), since the registered factory passes no arguments to the constructor.
  pending() = std::move(params);
  if (!hasDialog("pop_input")) registerDialogs();
  mgr_popup::instance().show("pop_input", dialogOptions("fade"));
}

void pop_input::onLayout(const nlohmann::json&) {
  if (!tui) return;
  if (auto l = tui->label("lblTitle")) l->setText(params_.title);
  if (auto l = tui->label("lblMsg")) l->setText(params_.msg);
  // The field sits in the panel's slot "pnlInput"; its bounds are in the slot's coordinates.
  auto slot = tui->node("pnlInput");
  if (!slot) return;
  inputText = newText({.bounds = std::array<double, 4>{0, -slot->tui_content_height,
                                                       slot->tui_content_width,
                                                       slot->tui_content_height},
                       .text = "",
                       .font = "",
                       .size = 40,
                       .textColor = {55 / 255.f, 35 / 255.f, 5 / 255.f, 1},
                       .align = "left",
                       .focusKeyboard = true});
  slot->insert(inputText);
}

void pop_input::onButton(const std::string& id, const TuiEvent&) {
  if (id != "btn_ok" && id != "btn_cancel") return;
  playUiSound("click");
  // Read the text before the field is taken down and released below; the callback runs when the
  // field no longer exists.
  if (id == "btn_ok") strInputText = inputText ? inputText->getText() : "";
  exitByButtonName = id;
  if (inputText) inputText->takeDown();
  inputText = nullptr;
  close(nullptr, "fade", 10);
}

// A dialog closed without either button leaves exitByButtonName empty, so neither callback runs.
void pop_input::onDidExitScene() {
  if (exitByButtonName == "btn_ok") {
    if (params_.onOk) {
      params_.onOk(strInputText);
    } else {
      log::debug(strInputText);
    }
  } else if (exitByButtonName == "btn_cancel" && params_.onCancle) {
    params_.onCancle();
  }
}
