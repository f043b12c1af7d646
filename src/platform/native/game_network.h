#pragma once

#include <cstdint>
#include <memory>
#include <string>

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

  static std::unique_ptr<GameNetwork> makeDesktop();
};

// Social networks (sign-in, posts) and the share dialogs of the device.
class SocialNetworks {
 public:
  virtual ~SocialNetworks() = default;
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
