/*
 * Stands in for the alerts, links, mail, social, game network and device services, so that tests
 * run without the real ones. Each nested fake keeps a pointer to the owning NativeFakes, appends
 * what it is asked to that object's lists and takes its variable answers from its fields at the
 * time of the call, so a test can change them midway. Callbacks for alerts and sign-in are stored
 * and not run: the test plays the user by calling them. The lists grow until the test clears them.
 */
#pragma once

// Fakes of the native services that record what the game asked of them.
//
//   NativeFakes fakes;                  // installs every fake for the test's scope
//   fakes.alerts.back().done({.index = 1});
//   EXPECT_EQ(fakes.links, {"https://..."});

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/device.h"
#include "platform/native/game_network.h"
#include "platform/native/links.h"
#include "platform/native/mail.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"

namespace qm::test {

// An alert as the game asked for it, kept after it is answered, so a test can still inspect it.
struct ShownAlert {
  std::string title, message;
  std::vector<std::string> buttons;
  std::function<void(const AlertResult&)> done;
  // Answers with the button index alone, leaving the other result fields at their defaults; does
  // nothing if the alert came without a callback.
  void press(int index) const {
    if (done) done({.index = index});
  }
};

// Filled by position from share(). All four fields are strings, so a changed order would still
// compile and mix them up.
struct SharedPost {
  std::string service, message, url, image;
};

struct FakeDeviceFacts {
  std::string platformName = "Linux", platformVersion = "6.1", architecture = "x86_64";
  std::string store = "none";
  bool simulator = false;
  DisplayInfo display{};
};

class NativeFakes {
 public:
  NativeFakes()
      : alertSlot_(std::make_unique<Alerts_>(this)),
        linkSlot_(std::make_unique<Links_>(this)),
        mailSlot_(std::make_unique<Mail_>(this)),
        socialSlot_(std::make_unique<Social_>(this)),
        networkSlot_(std::make_unique<Network_>(this)),
        deviceSlot_(std::make_unique<Device_>(this)) {}

  std::vector<ShownAlert> alerts;
  std::vector<std::string> links;
  std::vector<MailMessage> mails;
  std::vector<SharedPost> shares;
  // Social networks: which services exist, what share() answers, and the sign-in calls.
  std::vector<std::string> socialServices;
  // With the default, a share is recorded but reported as failed; set it to true to test success.
  bool shareAnswer = false;
  std::vector<std::string> socialCalls;  // "login", "logout", "request <path>", "dialog <action>"
  // Empty until the first login; a later login replaces it.
  SocialNetworks::Listener socialListener;
  // Game network.
  bool signedIn = true;
  std::vector<std::string> networkCalls;  // "score <board> <n>", "board <b>", "unlock <id>"
  FakeDeviceFacts device;

 private:
  struct Alerts_ final : Alerts {
    explicit Alerts_(NativeFakes* f) : f(f) {}
    AlertId show(const std::string& t, const std::string& m, const std::vector<std::string>& b,
                 std::function<void(const AlertResult&)> fn) override {
      f->alerts.push_back({t, m, b, std::move(fn)});
      // The id is the list's new length, so the first alert gets 1. After a test clears the list,
      // numbering starts at 1 again.
      return f->alerts.size();
    }
    // A cancelled alert stays in the list and its callback can still be called.
    void cancel(AlertId) override {}
    // Zero even while recorded alerts wait for an answer, so code under test cannot learn from
    // this count that one is open.
    [[nodiscard]] int openCount() const override { return 0; }
    NativeFakes* f;
  };
  struct Links_ final : Links {
    explicit Links_(NativeFakes* f) : f(f) {}
    bool open(const std::string& url) override {
      f->links.push_back(url);
      return true;
    }
    NativeFakes* f;
  };
  struct Mail_ final : Mail {
    explicit Mail_(NativeFakes* f) : f(f) {}
    bool isAvailable() override { return true; }
    bool compose(const MailMessage& m) override {
      f->mails.push_back(m);
      return true;
    }
    NativeFakes* f;
  };
  struct Social_ final : SocialNetworks {
    explicit Social_(NativeFakes* f) : f(f) {}
    // Names must match exactly, including case; with the default empty list no service is
    // available.
    bool isAvailable(const std::string& s) override {
      for (const auto& x : f->socialServices)
        if (x == s) return true;
      return false;
    }
    bool share(const std::string& s, const std::string& m, const std::string& u,
               const std::string& i) override {
      f->shares.push_back({s, m, u, i});
      return f->shareAnswer;
    }
    // Keeps the listener without calling it, so sign-in stays pending until the test reports an
    // outcome. The other arguments are not recorded.
    void login(const std::string&, const std::string&, const std::vector<std::string>&,
               Listener l) override {
      f->socialCalls.push_back("login");
      f->socialListener = std::move(l);
    }
    void logout(const std::string&) override { f->socialCalls.push_back("logout"); }
    // Only the path is kept; a test cannot check the method or the data from this record.
    void request(const std::string& path, const std::string&, const nlohmann::json&) override {
      f->socialCalls.push_back("request " + path);
    }
    void showDialog(const std::string& action, const nlohmann::json&) override {
      f->socialCalls.push_back("dialog " + action);
    }
    NativeFakes* f;
  };
  struct Network_ final : GameNetwork {
    explicit Network_(NativeFakes* f) : f(f) {}
    bool isAvailable() override { return true; }
    bool isSignedIn() override { return f->signedIn; }
    std::string playerId() override { return f->signedIn ? "p1" : ""; }
    std::string playerName() override { return "P"; }
    // Recorded whether or not the player is signed in; 1200 on board "main" becomes "score main
    // 1200".
    void submitScore(const std::string& b, std::int64_t s) override {
      f->networkCalls.push_back("score " + b + " " + std::to_string(s));
    }
    void showLeaderboard(const std::string& b) override { f->networkCalls.push_back("board " + b); }
    void unlockAchievement(const std::string& id, double) override {
      f->networkCalls.push_back("unlock " + id);
    }
    NativeFakes* f;
  };
  // Derives from the desktop device, so whatever is not overridden here keeps the desktop
  // behaviour.
  struct Device_ final : DesktopDevice {
    explicit Device_(NativeFakes* f) : f(f) {}
    std::string deviceId() override { return "test-device"; }
    std::string platformName() override { return f->device.platformName; }
    std::string platformVersion() override { return f->device.platformVersion; }
    std::string architecture() override { return f->device.architecture; }
    std::string model() override { return "test"; }
    bool isSimulator() override { return f->device.simulator; }
    std::string storeTarget() override { return f->device.store; }
    DisplayInfo display() override { return f->device.display; }
    NativeFakes* f;
  };
  // The slots are declared after the lists and fields, so they are destroyed first and the fakes
  // go before the data they write to.
  ScopedNative<Alerts> alertSlot_;
  ScopedNative<Links> linkSlot_;
  ScopedNative<Mail> mailSlot_;
  ScopedNative<SocialNetworks> socialSlot_;
  ScopedNative<GameNetwork> networkSlot_;
  ScopedNative<Device> deviceSlot_;
};

}  // namespace qm::test
