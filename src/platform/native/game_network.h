#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

// The device's game network: player identity, scores, leaderboards, achievements.
class GameNetwork {
 public:
  virtual ~GameNetwork() = default;
  [[nodiscard]] virtual bool isAvailable() = 0;
  [[nodiscard]] virtual bool isSignedIn() = 0;
  [[nodiscard]] virtual std::string playerId() = 0;  // "" when nobody is signed in
  [[nodiscard]] virtual std::string playerName() = 0;
  virtual void submitScore(const std::string& board, std::int64_t score) = 0;
  virtual void showLeaderboard(const std::string& board) = 0;
  virtual void unlockAchievement(const std::string& id, double percent) = 0;
  // Signs the player in; `done` hears whether someone is signed in afterwards.
  virtual void signIn(std::function<void(bool signedIn)> done) {
    if (done) done(isSignedIn());
  }

  static std::unique_ptr<GameNetwork> makeDesktop();
};

// What a social network reports to the listener given at sign-in: "session" (phase "login",
// "loginFailed", "loginCancelled", "logout"), and the answers of "request" and "dialog".
struct SocialEvent {
  std::string type;
  std::string phase;
  bool isError = false;
  std::string response;
};

// Social networks (sign-in, posts) and the share dialogs of the device.
class SocialNetworks {
 public:
  using Listener = std::function<void(const SocialEvent&)>;
  virtual ~SocialNetworks() = default;
  // Signs in to `service` with an application id and permissions; everything the service
  // reports afterwards reaches `listener`. Without the service: one failed "session" event.
  virtual void login(const std::string& service, const std::string& appId,
                     const std::vector<std::string>& permissions, Listener listener) {
    if (listener)
      listener({.type = "session", .phase = "loginFailed", .isError = true,
                .response = service + " is not available on this device"});
  }
  virtual void logout(const std::string& /*service*/) {}
  // A graph request (path, "GET"/"POST", parameters) and a dialog (action, parameters); their
  // answers reach the sign-in listener.
  virtual void request(const std::string& /*path*/, const std::string& /*method*/,
                       const nlohmann::json& /*params*/) {}
  virtual void showDialog(const std::string& /*action*/, const nlohmann::json& /*params*/) {}
  // `service`: "facebook", "twitter", "instagram", ...
  [[nodiscard]] virtual bool isAvailable(const std::string& service) = 0;
  // Opens the service's share dialog; false when the service is not there.
  virtual bool share(const std::string& service, const std::string& message,
                     const std::string& url, const std::string& imagePath) = 0;

  static std::unique_ptr<SocialNetworks> makeDesktop();
};

// In-app purchases.
class Store {
 public:
  virtual ~Store() = default;
  [[nodiscard]] virtual bool isAvailable() = 0;
  // Starts a purchase; false when there is no store to buy from.
  virtual bool purchase(const std::string& productId) = 0;

  static std::unique_ptr<Store> makeDesktop();
};

}  // namespace qm
