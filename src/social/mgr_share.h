#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/managed.h"
#include "platform/display/shape.h"

// What a share carries: a link, an image below "res/" (for the social network, a name below
// the configured share-image address), a title and a message.
struct ShareContent {
  std::string link;
  std::string image;
  std::string title;
  std::string message;
};

// Hands share content to "facebook" (through mgr_facebook), "email" (the mail dialog with the
// image attached), "instagram" or "twitter" (the device's social networks). The screen is
// blocked while Instagram or Twitter runs; every end removes the blocker.
class mgr_share final : public Managed<mgr_share> {
 public:
  using Done = std::function<void()>;

  // At most one of the two functions runs; e-mail always succeeds. Another target: nothing.
  void share(const std::string& target, const ShareContent& content, nlohmann::json extra = nullptr,
             Done onSuccess = {}, Done onFail = {});
  // Nothing for names other than "facebook", "twitter" and "instagram".
  [[nodiscard]] std::optional<bool> canShare(const std::string& target) const;
  void beginShare();
  void endShare();
  [[nodiscard]] std::string getImageRes(const std::string& target, const std::string& image) const;
  void loadInstagram();

  std::shared_ptr<qm::Shape> blocker;  // while a share runs
  bool instagramLoaded = false;
  // The report of the last share that succeeded: the extra record with its `platform`.
  nlohmann::json lastReport;

 private:
  [[nodiscard]] Done successStep(const std::string& target, nlohmann::json extra, Done onSuccess);
  [[nodiscard]] Done failureStep(Done onFail);
};
