#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/managed.h"
#include "platform/native/game_network.h"

// Posts to the player's wall through the device's social network, signing in first for every
// post. One command at a time: a post while another is pending is refused.
class mgr_facebook final : public Managed<mgr_facebook> {
 public:
  using Done = std::function<void()>;

  void init();
  void postToWallDialog(const std::string& link, const std::string& picture,
                        const std::string& name, const std::string& caption,
                        const std::string& description, Done onSucceeded, Done onFailed);
  void postToWallDirect(const std::string& link, const std::string& picture,
                        const std::string& name, const std::string& caption,
                        const std::string& description, Done onSucceeded, Done onFailed);
  // `filename` in `directory` ("documents", "temporary", "caches" or "resources").
  void uploadLocalImage(const std::string& filename, const std::string& directory,
                        const std::string& message, Done onSucceeded, Done onFailed);
  // The current screen, saved as "screen.jpg" in the temporary directory.
  void uploadScreenSnap(const std::string& message, Done onSucceeded, Done onFailed);
  void cancel();
  void FacebookListener(const qm::SocialEvent& event);

  std::string cmd;  // "dialog", "request" or "" when idle
  nlohmann::json params;
  Done onSucceeded, onFailed;
  bool showDialog = false;
  // Signs in as a simulator does: a successful sign-in 100 ms later, then a YES/NO alert.
  bool simulator = false;

 private:
  [[nodiscard]] bool refuseWhenBusy() const;
  void start(std::string command, nlohmann::json commandParams, Done ok, Done failed);
  void login();
  void alertError(const std::string& response);
};
