/*
 * Keeps notifications in memory and delivers them from poll by logging them and setting the badge.
 * schedule and poll read the same clock, so an injected one controls both. Whatever is still
 * pending is lost with the object.
 */
#include "platform/native/notifications.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "platform/native/native.h"
#include "platform/native/system_ui.h"

namespace qm {

std::unique_ptr<Notifications> Notifications::makeDesktop() {
  return std::make_unique<DesktopNotifications>();
}

DesktopNotifications::DesktopNotifications(std::function<std::int64_t()> nowSeconds)
    : now_(std::move(nowSeconds)) {
  // Calling an empty std::function throws, so now_ is always filled here.
  if (!now_) {
    now_ = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
}

NotificationId DesktopNotifications::schedule(std::int64_t delaySeconds,
                                              const LocalNotification& n) {
  // Ids start at 1 and are not reused after a cancel.
  NotificationId id = ++lastId_;
  // A negative delay counts as 0: at clock 100, a delay of -5 is due at 100, on the next poll.
  pending_.push_back({id, now_() + std::max<std::int64_t>(0, delaySeconds), n});
  SDL_Log("notification %llu scheduled in %lld s: %s", static_cast<unsigned long long>(id),
          static_cast<long long>(delaySeconds), n.alert.c_str());
  return id;
}

void DesktopNotifications::cancel(NotificationId id) {
  std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

void DesktopNotifications::cancelAll() { pending_.clear(); }

void DesktopNotifications::poll() {
  if (pending_.empty()) return;
  std::int64_t now = now_();
  // Due entries leave pending_ before any is delivered, so a SystemUi that schedules or cancels
  // cannot upset the loop. They go out in the order scheduled, not by due time, and the last badge
  // above 0 stands.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Pending& p : due) {
    SDL_Log("notification %llu due: %s (badge %d, sound \"%s\")",
            static_cast<unsigned long long>(p.id), p.notification.alert.c_str(),
            p.notification.badge, p.notification.sound.c_str());
    if (p.notification.badge > 0) native<SystemUi>().setBadge(p.notification.badge);
  }
}

}  // namespace qm
