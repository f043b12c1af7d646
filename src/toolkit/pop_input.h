#pragma once

#include <functional>
#include <memory>
#include <string>

#include "toolkit/layout_dialog.h"
#include "toolkit/ui_text.h"

// The text-entry dialog: a title, a message, one input field and the buttons Ok and Cancel.
// The callbacks run after the dialog has faded out.
struct InputDialogParams {
  std::string title;
  std::string msg;
  std::function<void(const std::string& text)> onOk;  // none: the text goes to the debug log
  std::function<void()> onCancle;
};

class pop_input final : public LayoutDialog {
 public:
  pop_input();
  // Opens the dialog (registered as "pop_input" and "common.pop_input").
  static void open(InputDialogParams params);
  static void registerDialogs();

  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDidExitScene() override;

  std::shared_ptr<TextField> inputText;
  std::string strInputText;
  std::string exitByButtonName;

 private:
  InputDialogParams params_;
};
