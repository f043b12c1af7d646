#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

using AlertId = std::uint64_t;

// What the player chose: `index` is the 1-based button (as a device reports it), 0 when the
// alert was cancelled by code.
struct AlertResult {
  AlertId id = 0;
  int index = 0;
  bool cancelled = false;
};

// Modal alerts with a title, a message and up to four buttons (native dialogs on a device).
class Alerts {
 public:
  static constexpr int kMaxButtons = 4;
  virtual ~Alerts() = default;
  // More than four buttons: the first four are shown. No button: one "OK".
  virtual AlertId show(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons,
                       std::function<void(const AlertResult&)> onComplete) = 0;
  // Closes an alert without a choice; its listener hears `cancelled`.
  virtual void cancel(AlertId id) = 0;
  [[nodiscard]] virtual int openCount() const = 0;

  // Drawn in-game on the engine's overlay layer, swallowing every touch beneath.
  static std::unique_ptr<Alerts> makeDesktop();
};

}  // namespace qm
