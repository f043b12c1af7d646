/*
 * Fetches the ad configuration, stores it with its promotion icons in the caches directory and
 * acts on what it says. One exchange runs from `adbarDownload` through `takeAnswer` and
 * `fetchIcons` to `completionCheck`, and `adbar_busy` stays set for its whole length so that a
 * second one cannot start. It counts as complete only when the cached answer decodes and each icon
 * it names is on disk; only then is the throttle time written and "adbarready" dispatched. Icon
 * files are named by the MD5 of their address, which ties downloading and checking together.
 */
#include "social/mgr_ads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"
#include "platform/core/datetime.h"
#include "platform/core/engine.h"
#include "platform/digest/md5.h"
#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/native/device.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"

namespace {

namespace files = qm::files;
using json = nlohmann::json;

// Used for links that come from the service's answer. The scheme test is case-sensitive and comes
// before the platform's own check, so "mailto:" or an app scheme is turned down.
bool isWebLink(const json& v) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  return (s.starts_with("http://") || s.starts_with("https://")) && qm::isOpenableUrl(s);
}

// A string counts only if it is a number to its very end: "1.5" gives 1.5, while "1.5b", an empty
// string and "inf" give nothing.
std::optional<double> asNumber(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    char* end = nullptr;
    const double d = std::strtod(s.c_str(), &end);
    if (!s.empty() && end && *end == '\0' && std::isfinite(d)) return d;
  }
  return std::nullopt;
}

// The answer's members of each kind; one of another type is dropped as if missing.
enum class Kind { Flag, Text, Any };
// Each key is both the member's name in the answer and the name of the setting it is written to.
const std::pair<const char*, Kind> kSwitches[] = {
    {"testmode", Kind::Flag},     {"rate_alert", Kind::Flag},   {"homepage_ad", Kind::Any},
    {"chartboost", Kind::Any},    {"sns_msg", Kind::Text},      {"sns_content", Kind::Text},
    {"sns_url", Kind::Text},      {"sns_button_1", Kind::Text}, {"sns_button_2", Kind::Text},
    {"sns_button_3", Kind::Text}, {"ad_msg", Kind::Text},       {"ad_url", Kind::Text},
    {"remotecheat", Kind::Flag}};

bool fits(const json& v, Kind k) {
  switch (k) {
    case Kind::Flag: return v.is_boolean() || v.is_number() || v.is_string();
    case Kind::Text: return v.is_string();
    case Kind::Any: return v.is_primitive() && !v.is_null();
  }
  return false;
}

// Only the file name of `path` is used; the read goes to the caches directory. A missing file
// gives null silently, an undecodable one gives null and a log line.
json decodeFile(const std::string& path) {
  const auto name = std::filesystem::path(path).filename().string();
  const auto text = files::read(name, files::BaseDir::Caches);
  if (!text) return nullptr;
  auto r = qm::parseJson(*text);
  if (!r.ok()) log::error("mgr_ads: " + name + " does not decode: " + r.error);
  return r.ok() ? std::move(*r.value) : json(nullptr);
}

bool hasList(const json& doc) { return doc.is_object() && doc.contains("list") && doc["list"].is_array(); }

// The icon addresses of the entries that are read, in list order.
std::vector<std::string> iconsOf(const json& doc) {
  // The caller must have passed `hasList` first. An entry without a text icon adds nothing but
  // still uses up one of the positions that are read.
  std::vector<std::string> out;
  const auto& list = doc["list"];
  for (std::size_t i = 0; i < list.size() && i < mgr_ads::kMaxPromotions; ++i) {
    const auto& entry = list[i];
    if (entry.is_object() && entry.contains("icon") && entry["icon"].is_string())
      out.push_back(entry["icon"].get<std::string>());
  }
  return out;
}

}  // namespace

double mgr_ads::now() const {
  return clockSeconds ? clockSeconds() : static_cast<double>(qm::unixTime());
}

mgr_ads::~mgr_ads() {
  for (auto id : requests_) qm::http::cancel(id);
}

// The address and `cid` are set before the first download, which builds its query from them.
// Trailing slashes of the base are dropped so that exactly one stands before "ad/ad.php".
void mgr_ads::init() {
  adinfofn = files::pathFor("ad.jsn", files::BaseDir::Caches).value_or("").string();
  const auto& c = cfg::instance();
  cid = c.getNumber("productid");
  std::string base = c.getStr("adconfig_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  url = base.empty() ? "" : base + "/ad/ad.php";
  adbarDownload(false);
}

// Whole numbers below 1e15 in size print without a point, so 3.0 becomes "3" and 2.5 stays "2.5".
// The bound keeps the cast to an integer in range.
std::string mgr_ads::numberText(double n) {
  if (n == std::floor(n) && std::fabs(n) < 1e15) return std::to_string(static_cast<long long>(n));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", n);
  return buf;
}

// "a b,c/d" becomes "abc%2Fd". Bytes are read as unsigned, so each byte of a UTF-8 character gets
// its own two hex digits and the table index stays within 0..15.
std::string mgr_ads::cleanValue(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char ch : value) {
    if (ch == ' ' || ch == '\r' || ch == '\n' || ch == ',') continue;
    if (std::isalnum(ch) || ch == '-' || ch == '_' || ch == '.' || ch == '~') {
      out += static_cast<char>(ch);
    } else {
      out += '%';
      out += hex[ch >> 4];
      out += hex[ch & 15];
    }
  }
  return out;
}

std::string mgr_ads::requestAddress(int randomTail) const {
  auto& device = qm::native<qm::Device>();
  auto& settings = mgr_settings::instance();
  const auto& c = cfg::instance();
  double sw = 0, sh = 0;
  if (qm::Engine::exists()) {
    sw = qm::Engine::current().contentSize().width;
    sh = qm::Engine::current().contentSize().height;
  }
  const json ver = c.get("ver");
  const std::string verText = ver.is_number() ? numberText(ver.get<double>()) : c.getStr("ver");
  const std::pair<const char*, std::string> query[] = {
      {"pid", numberText(cid)},
      {"ver", verText},
      {"device_id", device.deviceId()},
      {"os", device.platformName()},
      {"dv", device.architecture() + "[" + device.model() + "]"},
      {"sw", numberText(sw)},
      {"sh", numberText(sh)},
      {"lang", qm::languageOfLocale(device.locale())},
      {"paid", "true"},
      {"launchTimes", numberText(std::floor(settings.getInt("launchTimes")))},
      {"jb", "0"},
      {"gcid", settings.getStr("gameCenterID")},
      {"extra", settings.getStr("info.extra")}};
  std::string address;
  for (char ch : url)
    if (ch != ' ' && ch != '\r' && ch != '\n' && ch != ',') address += ch;
  // The first pair follows "?", the later ones "&"; the random number ends the address as a bare
  // "&4821", without a key.
  char sep = '?';
  for (const auto& [key, value] : query) {
    address += sep;
    address += key;
    address += '=';
    address += cleanValue(value);
    sep = '&';
  }
  return address + "&" + std::to_string(randomTail);
}

void mgr_ads::adbarDownload(bool force) {
  // With a stored time of 1000, a call at 2799 returns and one at 2800 goes on. `force` skips only
  // this test, not the busy flag or the empty address. An exchange that fails leaves the stored
  // time alone, so the next call may try again at once.
  if (!force && now() - mgr_settings::instance().getInt("adbarupdatetime") < kThrottleSeconds) return;
  if (adbar_busy) return;
  if (url.empty()) {
    log::debug("mgr_ads: no ad service address; nothing requested");
    return;
  }
  const std::string address = requestAddress(tinyutils::random(1, 10000));
  // The query carries the device and player ids: the log shows the service's address only.
  log::debug("mgr_ads request", qm::http::loggableUrl(address));
  // A failed download clears the flag here; after a good one it is `takeAnswer`, `completionCheck`
  // or a failed icon that does.
  adbar_busy = true;
  downloadFiletoCache(
      address, "ad.jsn", [this](const std::string& path) { onArrival(path); },
      [this] { adbar_busy = false; }, kMaxAnswerBytes);
}

// The answer is written to the temporary directory and copied to the caches only after a 2xx
// status, so a broken transfer does not overwrite the earlier file. Exactly one of the two
// callbacks runs when the request ends, and a failed copy counts as an error.
qm::http::RequestId mgr_ads::downloadFiletoCache(const std::string& address, std::string name,
                                                 std::function<void(const std::string&)> onDone,
                                                 std::function<void()> onError,
                                                 std::size_t maxBytes) {
  if (name.empty()) name = qm::md5Hex(address);
  const auto id = qm::http::download(
      {.url = address, .maxBytes = maxBytes}, name, files::BaseDir::Temporary,
      [name, onDone = std::move(onDone), onError = std::move(onError)](const qm::http::Event& e) {
        if (e.phase != qm::http::Phase::Ended) return;
        const bool ok = !e.isError && e.status >= 200 && e.status < 300;
        if (ok && files::copy(name, files::BaseDir::Temporary, name, files::BaseDir::Caches)) {
          files::remove(name, files::BaseDir::Temporary);
          if (onDone) onDone(files::pathFor(name, files::BaseDir::Caches).value_or("").string());
          return;
        }
        if (!e.isError) files::remove(name, files::BaseDir::Temporary);
        log::error("download failed", name,
                   e.isError ? e.errorText : "status " + std::to_string(e.status));
        if (onError) onError();
      });
  // Kept so that the destructor can cancel it; the callbacks given by this class capture `this`.
  if (id) requests_.push_back(id);
  return id;
}

void mgr_ads::onArrival(const std::string& path) { takeAnswer(decodeFile(path)); }

// Works in a fixed order: keep the answer, queue the missing icons, then either offer the update
// or copy the switches. The download's own callback leads here, so the answer is already in the
// caches when `completionCheck` reads it back.
void mgr_ads::takeAnswer(const json& doc) {
  adbar_info = doc;
  if (!hasList(doc)) {
    log::error("mgr_ads: the answer is not an ad configuration");
    adbar_busy = false;
    return;
  }
  if (doc["list"].size() > kMaxPromotions) {
    log::error("mgr_ads: promotion list of " + std::to_string(doc["list"].size()) +
               " entries; the first " + std::to_string(kMaxPromotions) + " are read");
    adbar_info["list"].erase(adbar_info["list"].begin() + kMaxPromotions, adbar_info["list"].end());
  }
  iconQueue_.clear();
  for (const auto& icon : iconsOf(doc)) {
    if (files::exists(qm::md5Hex(icon), files::BaseDir::Caches)) continue;
    if (std::find(iconQueue_.begin(), iconQueue_.end(), icon) != iconQueue_.end()) continue;
    // Inserted at the front because `fetchIcons` takes from the back: icons A, B, C are queued as
    // C, B, A and fetched as A, B, C. Repeated addresses are skipped above, so two transfers do
    // not write the same file.
    iconQueue_.insert(iconQueue_.begin(), icon);
  }
  fetchIcons();
  // Needed when all icons are cached already: no transfer starts then, and nothing else would end
  // the exchange.
  completionCheck();

  const auto theirs = doc.contains("ver") ? asNumber(doc["ver"]) : std::nullopt;
  const auto ours = asNumber(cfg::instance().get("ver"));
  // Both versions must read as numbers, otherwise no update is offered and the switches are
  // copied.
  if (theirs && ours && *theirs > *ours) {
    const std::string msg = doc.value("newver_msg", json("")).is_string() ? doc.value("newver_msg", std::string()) : "";
    const json link = doc.contains("newver_url") ? doc["newver_url"] : json(nullptr);
    qm::native<qm::Alerts>().show("Update", msg, {"Update", "Next time"}, [link](const qm::AlertResult& r) {
      // Alert buttons count from 1, so 1 is "Update"; another result leaves things as they are.
      if (r.index != 1) return;
      if (isWebLink(link)) qm::native<qm::Links>().open(link.get<std::string>());
      else log::error("mgr_ads: update link refused");
    });
    // While an update is on offer the switches keep their earlier values.
    return;
  }
  copySwitches(doc);
}

// Tops the running transfers up to the limit. Each finished icon calls it again, so ten missing
// icons start as four and the rest follow one by one.
void mgr_ads::fetchIcons() {
  while (iconsInFlight_ < kMaxIconTransfers && !iconQueue_.empty()) {
    const std::string icon = std::move(iconQueue_.back());
    iconQueue_.pop_back();
    ++iconsInFlight_;
    downloadFiletoCache(
        icon, "",
        [this](const std::string&) {
          --iconsInFlight_;
          completionCheck();
          fetchIcons();
        },
        [this] {
          // The exchange ends incomplete; the next one fetches what is still missing.
          --iconsInFlight_;
          iconQueue_.clear();
          adbar_busy = false;
        },
        kMaxIconBytes);
  }
}

void mgr_ads::copySwitches(const json& answer) {
  auto& settings = mgr_settings::instance();
  for (const auto& [key, kind] : kSwitches) {
    // A switch that is absent or of the wrong type is stored as null, so a value from an earlier
    // answer does not linger.
    json value = nullptr;
    if (answer.contains(key)) {
      if (fits(answer[key], kind)) value = answer[key];
      else log::error("mgr_ads: switch of the wrong type dropped", key);
    }
    settings.set(key, value);
  }
}

// Judges the files on disk, not the answer in memory, and therefore also works before the first
// exchange of a run. `adbar_info` is replaced only when the result is true.
bool mgr_ads::adbarCheck() {
  json doc = decodeFile(adinfofn);
  if (!hasList(doc)) return false;
  for (const auto& icon : iconsOf(doc)) {
    if (!files::exists(qm::md5Hex(icon), files::BaseDir::Caches)) return false;
  }
  if (doc["list"].size() > kMaxPromotions)
    doc["list"].erase(doc["list"].begin() + kMaxPromotions, doc["list"].end());
  adbar_info = std::move(doc);
  return true;
}

// Called after each icon; the busy test keeps a late icon of an abandoned exchange from reporting
// completion.
void mgr_ads::completionCheck() {
  if (!adbar_busy || !adbarCheck()) return;
  adbar_busy = false;
  adbarReady();
  mgr_settings::instance().set("adbarupdatetime", static_cast<long long>(now()));
}

void mgr_ads::adbarReady() {
  if (qm::Engine::exists() && qm::Engine::current().scenes().currentScene())
    qm::Engine::current().scenes().dispatch("adbarready", json::object());
}

void mgr_ads::showAdMsg() {
  auto& settings = mgr_settings::instance();
  const json msg = settings.get("ad_msg"), link = settings.get("ad_url");
  if (!msg.is_string() || link.is_null()) return;
  // Compares with the message shown last, so the same text appears once and a new text appears
  // again. The setting is written when the alert opens, whatever the player answers.
  if (msg == settings.get("last_ad_msg")) return;
  qm::native<qm::Alerts>().show("", msg.get<std::string>(), {"OK", "Cancel"}, [link](const qm::AlertResult& r) {
    if (r.index != 1) return;
    if (isWebLink(link)) qm::native<qm::Links>().open(link.get<std::string>());
    else log::error("mgr_ads: ad link refused");
  });
  settings.set("last_ad_msg", msg);
}

// `create` binds the instance first, because `init` reaches the manager through `instance()`.
void addAdsManager(App::Options& options) {
  options.managers.push_back({"mgr_ads", {.create = [](App&) {
                                             auto m = std::make_shared<mgr_ads>();
                                             mgr_ads::bind(m.get());
                                             return std::static_pointer_cast<void>(m);
                                           },
                                           .init = [](App&) { mgr_ads::instance().init(); }}});
}
