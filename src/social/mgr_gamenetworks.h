#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/managed.h"

// The game network through the device's service: sign-in at the application's start,
// achievements, scores and leaderboards. Nothing in the game uses it; its live calls go
// through mgr_plugin.
class mgr_gamenetworks final : public Managed<mgr_gamenetworks> {
 public:
  using Done = std::function<void()>;
  ~mgr_gamenetworks();

  // Reads "dat/gamenetworks.jsn"; outside a simulator, signs in at the application's start.
  void init();
  // Calls one of the two now, by the sign-in state, and keeps both for the next sign-in answer.
  void checkGameCenterLogin(Done onSuccess, Done onFailure);
  // Marks "achv.<id>" first, so an unlock while signed out is never sent later.
  bool unlock(const std::string& id);
  // False for a score of 0 or less, or when nobody is signed in.
  bool setScore(double score);
  bool showBoard();
  // The sign-in answer.
  void onSignIn(bool signedIn);

  bool loggedIntoGC = false;
  Done onSuccess, onFailure;
  nlohmann::json AchievementItems;
  bool simulator = false;

 private:
  int appListener_ = 0;
};
