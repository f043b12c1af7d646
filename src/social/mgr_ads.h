#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app.h"
#include "core/managed.h"
#include "platform/net/http.h"

// The remote ad configuration: fetched from the ad service at start-up (at most once in 30
// minutes) and on every visit of the main menu; cached as "ad.jsn" with its promotion icons;
// offers an update when a newer build exists, else copies the remote switches into the
// settings store. Without a service address (the setting `adconfig_url`) nothing is sent and
// the game behaves as when the service cannot be reached.
class mgr_ads final : public Managed<mgr_ads> {
 public:
  using json = nlohmann::json;
  static constexpr double kThrottleSeconds = 1800;

  mgr_ads() = default;
  // Requests still running are cancelled: their answers never reach a dead manager.
  ~mgr_ads();
  void init();
  void adbarDownload(bool force = false);
  // Fetches `address` into `name` of the caches directory (the address's MD5 when empty).
  // Only a 2xx answer replaces the cached file; anything else runs `onError`.
  qm::http::RequestId downloadFiletoCache(const std::string& address, std::string name,
                                          std::function<void(const std::string& path)> onDone = {},
                                          std::function<void()> onError = {});
  bool adbarCheck();
  void adbarReady();
  void showAdMsg();

  // The request address of one exchange, query included (random tail given).
  [[nodiscard]] std::string requestAddress(int randomTail) const;
  // A query value as sent: spaces, line breaks and commas removed, then percent-encoded.
  [[nodiscard]] static std::string cleanValue(const std::string& value);
  // Numbers in their shortest form, up to 14 significant digits.
  [[nodiscard]] static std::string numberText(double n);

  std::string url;       // the service's base address + "/ad/ad.php"; empty: no service
  std::string adinfofn;  // full path of "ad.jsn" in the caches directory
  double cid = 0;
  bool adbar_busy = false;
  json adbar_info;

  // Seconds since the epoch (tests set it).
  std::function<double()> clockSeconds;

 private:
  void onArrival(const std::string& path);
  void completionCheck();
  void copySwitches(const json& answer);
  [[nodiscard]] double now() const;
  std::vector<qm::http::RequestId> requests_;
};

// Puts the ad-configuration manager into its start-up slot.
void addAdsManager(App::Options& options);
