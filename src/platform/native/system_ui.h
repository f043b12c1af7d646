#pragma once

#include <memory>

namespace qm {

// The small pieces of the device's own interface the game switches: the app-icon badge
// number, the status bar and the activity indicator.
class SystemUi {
 public:
  virtual ~SystemUi() = default;
  virtual void setBadge(int number) = 0;
  [[nodiscard]] virtual int badge() const = 0;
  virtual void setStatusBarHidden(bool hidden) = 0;
  [[nodiscard]] virtual bool statusBarHidden() const = 0;
  virtual void setActivityIndicator(bool on) = 0;
  [[nodiscard]] virtual bool activityIndicator() const = 0;

  static std::unique_ptr<SystemUi> makeDesktop();
};

}  // namespace qm
