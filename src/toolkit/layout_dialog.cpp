/*
 * Loads a layout when its dialog or scene is created, routes its button releases to onButton and
 * takes the tree down on destruction. Layout events enter through onTUIEvent, which a subclass may
 * override to see more than buttons. Dialogs also carry a closing flag, which cuts off their
 * buttons once an exit has begun; scenes have no such stage. FunctionDialog supplies the same
 * hooks from plain callbacks.
 */
#include "toolkit/layout_dialog.h"

#include "toolkit/mgr_tui.h"
#include "platform/core/engine.h"

namespace {

bool isButtonRelease(const TuiEvent& e) {
  return e.phase == "ended" && e.node && e.node->tui_type == "button";
}

}  // namespace

LayoutDialog::LayoutDialog(std::string layoutFile) : layoutFile_(std::move(layoutFile)) {
  // However the dialog is closed, its buttons are dead from the start of its fade-out.
  addEventListener([this](const DlgEvent& e) {
    if (e.name == "hide") closing = true;
  });
}

void LayoutDialog::onCreate(const nlohmann::json& params) {
  tui = mgr_tui::instance().loadtui(layoutFile_, [this](const TuiEvent& e) {
    return onTUIEvent(e);
  });
  if (tui) view->insert(tui);
  onLayout(params);
}

bool LayoutDialog::onTUIEvent(const TuiEvent& e) {
  if (!closing && isButtonRelease(e)) onButton(e.node->id, e);
  // Ignored events are claimed as well, including releases that arrive during the fade-out.
  return true;
}

void LayoutDialog::close(nlohmann::json result, const std::string& effect, double time) {
  // The first close wins: a second call cannot replace its result or start another exit.
  if (closing) return;
  closing = true;
  // The result travels as the hide parameters and reaches the scene inside the overlayEnded event.
  mgr_popup::instance().hide(*this, {.params = std::move(result), .time = time, .effect = effect});
}

void LayoutDialog::onDestroy() {
  // Stops what was started with this dialog as owner before the nodes go. The engine may already
  // be gone at shutdown, hence the check.
  if (qm::Engine::exists()) qm::Engine::current().cancelAll(this);
  if (tui) tui->tui_removeSelf();
  tui = nullptr;
}

PopupOptions dialogOptions(const std::string& effect, nlohmann::json params) {
  return {.params = std::move(params), .time = 300, .effect = effect, .isModal = true,
          .bgalpha = 0.75};
}

namespace {

// Either callback may be empty. The dialog owns both and passes itself by reference, so they need
// not capture it; a captured shared pointer to it would keep it alive for good.
class FunctionDialog final : public LayoutDialog {
 public:
  FunctionDialog(std::string file,
                 std::function<void(LayoutDialog&, const std::string&, const TuiEvent&)> b,
                 std::function<void(LayoutDialog&, const nlohmann::json&)> l)
      : LayoutDialog(std::move(file)), button_(std::move(b)), layout_(std::move(l)) {}
  void onLayout(const nlohmann::json& p) override {
    if (layout_) layout_(*this, p);
  }
  void onButton(const std::string& id, const TuiEvent& e) override {
    if (button_) button_(*this, id, e);
  }

 private:
  std::function<void(LayoutDialog&, const std::string&, const TuiEvent&)> button_;
  std::function<void(LayoutDialog&, const nlohmann::json&)> layout_;
};

}  // namespace

DlgScenePtr newLayoutDialog(
    const std::string& layoutFile,
    std::function<void(LayoutDialog&, const std::string& id, const TuiEvent&)> onButton,
    std::function<void(LayoutDialog&, const nlohmann::json& params)> onLayout) {
  return std::make_shared<FunctionDialog>(layoutFile, std::move(onButton), std::move(onLayout));
}

LayoutScene::LayoutScene(std::string layoutFile) : layoutFile_(std::move(layoutFile)) {}

void LayoutScene::onCreate(const qm::SceneEvent& e) {
  tui = mgr_tui::instance().loadtui(layoutFile_, [this](const TuiEvent& ev) {
    return onTUIEvent(ev);
  });
  if (tui) view().insert(tui);
  onLayout(e);
}

bool LayoutScene::onTUIEvent(const TuiEvent& e) {
  if (isButtonRelease(e)) onButton(e.node->id, e);
  return true;
}

void LayoutScene::onDestroy(const qm::SceneEvent& e) {
  if (qm::Engine::exists()) qm::Engine::current().cancelAll(this);
  if (tui) tui->tui_removeSelf();
  tui = nullptr;
}
