#include "platform/native/system_ui.h"

#include <SDL.h>

namespace qm {
namespace {

// A window has none of these: remember what was asked, so queries answer as a device would.
class DesktopSystemUi final : public SystemUi {
 public:
  void setBadge(int number) override {
    if (number != badge_) SDL_Log("badge: %d", number);
    badge_ = number < 0 ? 0 : number;
  }
  int badge() const override { return badge_; }
  void setStatusBarHidden(bool hidden) override { statusBarHidden_ = hidden; }
  bool statusBarHidden() const override { return statusBarHidden_; }
  void setActivityIndicator(bool on) override {
    if (on != activity_) SDL_Log("activity indicator %s", on ? "on" : "off");
    activity_ = on;
  }
  bool activityIndicator() const override { return activity_; }

 private:
  int badge_ = 0;
  bool statusBarHidden_ = false;
  bool activity_ = false;
};

}  // namespace

std::unique_ptr<SystemUi> SystemUi::makeDesktop() { return std::make_unique<DesktopSystemUi>(); }

}  // namespace qm
