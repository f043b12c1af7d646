#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "core/managed.h"
#include "social/mgr_share.h"

// Builds share content from language texts and hands it to mgr_share. Nothing in the game
// starts a share.
class mgr_appshare final : public Managed<mgr_appshare> {
 public:
  using Done = std::function<void()>;

  // An empty target becomes "facebook" when neither Twitter nor Instagram can share, else the
  // share-choice dialog "pop_share" opens. `params` fills the texts' named placeholders; its
  // `answer` travels in the extra record.
  void share(std::string target, const std::string& shareType,
             const nlohmann::json& params = nullptr, Done onComplete = {}, Done onError = {});
  // A round: {fn, answer, level}; its answer's letters are counted without spaces.
  void shareRound(const std::string& target, const std::string& shareType,
                  const nlohmann::json& round, Done onComplete = {}, Done onError = {});

  // The content for a type and a target: "share_<what>_<type>_<target>", then
  // "share_<what>_<type>", then "share_<what>".
  [[nodiscard]] ShareContent buildContent(const std::string& target, const std::string& shareType,
                                          const nlohmann::json& params) const;
};
