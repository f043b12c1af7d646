#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

struct LocalNotification {
  std::string alert;
  int badge = 0;      // the app-icon badge number to show when it is due; 0 leaves the badge
  std::string sound;  // a sound name of the device, "" for its default
};

using NotificationId = std::uint64_t;

// Local notifications: shown by the system at a time, even while the game is not running.
class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual NotificationId schedule(std::int64_t delaySeconds, const LocalNotification& n) = 0;
  virtual void cancel(NotificationId id) = 0;
  virtual void cancelAll() = 0;
  // Called once per frame; a stand-in delivers what is due here.
  virtual void poll() {}

  static std::unique_ptr<Notifications> makeDesktop();
};

// A desktop has no notification centre: due notifications are logged and set the badge, while
// the game runs. The clock (seconds) is injectable.
class DesktopNotifications final : public Notifications {
 public:
  struct Pending {
    NotificationId id;
    std::int64_t due;
    LocalNotification notification;
  };

  explicit DesktopNotifications(std::function<std::int64_t()> nowSeconds = {});
  NotificationId schedule(std::int64_t delaySeconds, const LocalNotification& n) override;
  void cancel(NotificationId id) override;
  void cancelAll() override;
  void poll() override;

  [[nodiscard]] const std::vector<Pending>& pending() const { return pending_; }

 private:
  std::function<std::int64_t()> now_;
  std::vector<Pending> pending_;
  NotificationId lastId_ = 0;
};

}  // namespace qm
