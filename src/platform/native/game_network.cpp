/*
 * Supplies the desktop versions of the game network, the social networks and the store. Only the
 * game network reports itself available; its scores, leaderboards and achievements go to the log
 * and nowhere else. Sharing and buying log the attempt and return false, so a caller can tell that
 * nothing happened. The classes are private to this file and are reached through the makeDesktop
 * factories.
 */
#include "platform/native/game_network.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/native/device.h"
#include "platform/native/native.h"

namespace qm {
namespace {

// On a desktop the player is always signed in, as the one player of this install.
class DesktopGameNetwork final : public GameNetwork {
 public:
  bool isAvailable() override { return true; }
  bool isSignedIn() override { return true; }
  // Asks the current Device service on each call, so replacing that service changes the player
  // too. With DesktopDevice the result is 34 characters: "qm" and the 32-digit id.
  std::string playerId() override { return "qm" + native<Device>().deviceId(); }
  std::string playerName() override {
    const char* user = std::getenv("USER");
    return (user != nullptr && *user != '\0') ? user : "Player";
  }
  void submitScore(const std::string& board, std::int64_t score) override {
    // The cast matches %lld, since int64_t may be a plain long.
    SDL_Log("game network: score %lld on \"%s\"", static_cast<long long>(score), board.c_str());
  }
  void showLeaderboard(const std::string& board) override {
    SDL_Log("game network: leaderboard \"%s\" has no desktop view", board.c_str());
  }
  void unlockAchievement(const std::string& id, double percent) override {
    SDL_Log("game network: achievement \"%s\" at %g%%", id.c_str(), percent);
  }
};

class DesktopSocialNetworks final : public SocialNetworks {
 public:
  // login is not overridden, so the base class answers it with one "loginFailed" event.
  bool isAvailable(const std::string&) override { return false; }
  bool share(const std::string& service, const std::string&, const std::string&,
             const std::string&) override {
    SDL_Log("social: \"%s\" is not available on this device", service.c_str());
    return false;
  }
};

class DesktopStore final : public Store {
 public:
  bool isAvailable() override { return false; }
  bool purchase(const std::string& productId) override {
    SDL_Log("store: not available, \"%s\" not bought", productId.c_str());
    return false;
  }
};

}  // namespace

std::unique_ptr<GameNetwork> GameNetwork::makeDesktop() {
  return std::make_unique<DesktopGameNetwork>();
}

std::unique_ptr<SocialNetworks> SocialNetworks::makeDesktop() {
  return std::make_unique<DesktopSocialNetworks>();
}

std::unique_ptr<Store> Store::makeDesktop() { return std::make_unique<DesktopStore>(); }

}  // namespace qm
