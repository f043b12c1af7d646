#pragma once

#include <string>
#include <vector>

#include "../game/view_fixture.h"
#include "toolkit/layout_dialog.h"
#include "screens/hub_screens.h"

// The view fixture with the hub screens registered and tips recorded by their key.
class HubTest : public ViewTest {
 protected:
  HubTest() {
    game.tipView = [this](const std::string& key, const std::vector<std::string>&) { tips.push_back(key); };
    addHubScreens(engine);
  }

  // Goes to the scene and lets it build; nullptr when it is not of that class.
  template <class S>
  S* open(const std::string& name, const nlohmann::json& params = nullptr) {
    engine.scenes().gotoScene(name, {.params = params});
    engine.step(3);
    return dynamic_cast<S*>(engine.scenes().currentScene());
  }
  // Opens the dialog as the hub does and waits for its entry.
  template <class D>
  std::shared_ptr<D> openDialog(const std::string& name, const nlohmann::json& params = nullptr) {
    PopupOptions o = dialogOptions("fade", params);
    mgr_popup::instance().show(name, o);
    ms(400);
    return std::dynamic_pointer_cast<D>(mgr_popup::instance().dialog(name));
  }
  void tapButton(const TuiNodePtr& root, const std::string& id) {
    auto b = root ? root->button(id) : nullptr;
    ASSERT_TRUE(b) << id;
    tapOn(*b->button);
  }

  std::vector<std::string> tips;
};
