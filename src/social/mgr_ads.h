#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app.h"
#include "core/managed.h"
#include "platform/net/http.h"
#include "toolkit/tui_node.h"

// The remote ad configuration: fetched from the ad service at start-up (at most once in 30
// minutes) and on every visit of the main menu; cached as "ad.jsn" with its promotion icons;
// offers an update when a newer build exists, else copies the remote switches into the
// settings store. Without a service address (the setting `adconfig_url`) nothing is sent and
// the game behaves as when the service cannot be reached.
class mgr_ads final : public Managed<mgr_ads> {
 public:
  using json = nlohmann::json;
  static constexpr double kThrottleSeconds = 1800;
  // A hostile or broken answer cannot stall the game with transfers: only the first entries of
  // its list are read, a few icons are fetched at a time, and each file has a size bound.
  static constexpr std::size_t kMaxPromotions = 32;
  static constexpr std::size_t kMaxIconTransfers = 4;
  static constexpr std::size_t kMaxAnswerBytes = 256 * 1024;
  static constexpr std::size_t kMaxIconBytes = 512 * 1024;

  mgr_ads() = default;
  // Requests still running are cancelled: their answers never reach a dead manager.
  ~mgr_ads();
  void init();
  void adbarDownload(bool force = false);
  // Fetches `address` into `name` of the caches directory (the address's MD5 when empty).
  // Only a 2xx answer replaces the cached file; anything else runs `onError`.
  // At most `maxBytes` of answer are read (0: the HTTP layer's own bound).
  qm::http::RequestId downloadFiletoCache(const std::string& address, std::string name,
                                          std::function<void(const std::string& path)> onDone = {},
                                          std::function<void()> onError = {},
                                          std::size_t maxBytes = 0);
  bool adbarCheck();
  void adbarReady();
  void showAdMsg();
  // Acts on one decoded answer of the service (what arrives as "ad.jsn").
  void takeAnswer(const json& doc);

  // The promotion bar over "adbar.tui": three random entries of the cached list, never the
  // game's own (position productid + 1); false when the cache is not complete (a forced refresh
  // starts) or the list cannot fill three slots. Nothing in the game shows it.
  bool adbarShow(const json& arg = nullptr);
  void adbarHide();
  // The social offer, until the player takes it once: saves `capture` as "capture.png" in the
  // documents and asks which network to share to.
  void showSNSMsg(const qm::DisplayPtr& capture, std::function<void()> onShared = {});
  // Content units; by store, phone or tablet and orientation (100 for what the table lacks).
  [[nodiscard]] double getAdmobBannerHeight() const;
  // No banner is ever shown.
  bool showAdMobBanner(const std::string& /*position*/) { return false; }
  void hideAdMobBanner() {}
  void showChartboostVideo() {}
  void showChartboost(const json& /*arg*/ = nullptr) {}
  // `want` distinct positions from 1..count, never `own`; fewer when the list runs short.
  [[nodiscard]] static std::vector<int> drawPositions(int count, int own, int want = 3);

  TuiNodePtr adbartui;  // the bar while it is shown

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
  bool onAdbarEvent(const TuiEvent& e);
  void onArrival(const std::string& path);
  void completionCheck();
  void fetchIcons();
  void copySwitches(const json& answer);
  [[nodiscard]] double now() const;
  std::vector<qm::http::RequestId> requests_;
  std::vector<int> adbarPids_;  // the entry position shown by each icon slot
  std::vector<std::string> iconQueue_;  // icons of this exchange still to fetch, next last
  std::size_t iconsInFlight_ = 0;
};

// Puts the ad-configuration manager into its start-up slot.
void addAdsManager(App::Options& options);
