#pragma once

#include <memory>
#include <string>

#include "toolkit/layout_dialog.h"
#include "toolkit/obj_customlist.h"
#include "screens/console_session.h"

// The command console: a terminal over the hub. Keys act on the touch's "began"; the output
// list shows the run-wide history of ConsoleSession.
class pop_console final : public LayoutDialog {
 public:
  pop_console() : LayoutDialog("pop_console.tui") {}
  void onLayout(const nlohmann::json& params) override;
  bool onTUIEvent(const TuiEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy() override;

  void showLowercase() { showCase(0); }
  void showUppercase() { showCase(1); }

  std::unique_ptr<ConsoleSession> session;
  std::shared_ptr<CustomList> list;

  static void registerDialog();

 private:
  void showCase(int c);
  void syncRows();
  int shownCase_ = -1;
};
