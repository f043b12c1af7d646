// The cloud copy's transfers (tinyutils::uploadSettings / downloadSettings): the plain copy of
// the settings in the temporary directory goes to, and comes from, the cloud-save service whose
// base address and download password are settings of the build ("cloudsave_url",
// "cloudsave_password" in the configuration).
#include <cstdio>
#include <filesystem>
#include <ctime>

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_settings.h"
#include "core/tinyutils.h"
#include "platform/native/native.h"
#include "platform/native/system_ui.h"
#include "platform/net/http.h"

namespace {

namespace http = qm::http;
using qm::files::BaseDir;

double g_lastUpload = 0;
std::function<double()> g_clock;

double nowSeconds() { return g_clock ? g_clock() : static_cast<double>(std::time(nullptr)); }

// Ids come from the game network and the configuration: encoded, so that none can add query
// keys or change the address.
std::string encode(const std::string& v) {
  std::string out;
  char buf[4];
  for (unsigned char c : v) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

std::string baseUrl() {
  if (!cfg::bound()) return "";
  std::string base = cfg::instance().getStr("cloudsave_url");
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

}  // namespace

void tinyutils::setCloudClock(std::function<double()> secondsNow) {
  g_clock = std::move(secondsNow);
  g_lastUpload = 0;
}

std::optional<bool> tinyutils::uploadSettings(const std::string& appId, const std::string& playerId,
                                              std::function<void(const std::string&)> onAnswer,
                                              bool force) {
  const double now = nowSeconds();
  if (!force && now - g_lastUpload < 30) {
    log::debug("upload next time in " + std::to_string(static_cast<long long>(now - g_lastUpload)));
    return std::nullopt;
  }
  if (appId.empty() || playerId.empty()) return false;
  const std::string base = baseUrl();
  if (base.empty()) {
    log::debug("cloud copy: no service address set; nothing uploaded");
    return false;
  }
  http::Request req;
  req.url = base + "/cloud/sync.php?appid=" + encode(appId) + "&gcid=" + encode(playerId);
  req.method = "POST";
  req.headers["filename"] = "settings.jsn";
  req.timeout = std::chrono::seconds(60);
  req.progress = true;
  http::upload(req, "settings.jsn", BaseDir::Temporary, "application/json",
               [onAnswer](const http::Event& e) {
                 if (e.isError) {
                   log::console("Network Error.");
                   return;
                 }
                 switch (e.phase) {
                   case http::Phase::Began: log::console("Upload started"); break;
                   case http::Phase::Progress:
                     log::console("Upload progress " + std::to_string(e.bytesTransferred));
                     break;
                   case http::Phase::Ended:
                     log::console("Upload ended " + std::to_string(e.status) + " " + e.response);
                     if (onAnswer) onAnswer(e.response);
                     break;
                 }
               });
  // The throttle counts from when the upload was issued, whether or not it succeeds.
  g_lastUpload = now;
  return std::nullopt;
}

std::optional<bool> tinyutils::downloadSettings(
    const std::string& appId, const std::string& playerId,
    std::function<void(bool received, const qm::http::Event* event)> onDone) {
  if (appId.empty() || playerId.empty()) return false;
  const std::string base = baseUrl();
  if (base.empty()) {
    log::debug("cloud copy: no service address set; nothing downloaded");
    return false;
  }
  const std::string query = "appid=" + encode(appId) + "&gcid=" + encode(playerId);
  log::debug("download", base + "/cloud/get.php");  // the password and the ids stay out of logs
  http::Request req;
  req.url = base + "/cloud/get.php?pswd=" + encode(cfg::instance().getStr("cloudsave_password")) +
            "&" + query;
  req.method = "POST";
  // A copy larger than the store can reach is cut off as it arrives, not read whole.
  req.maxBytes = mgr_settings::kMaxCloudCopyBytes;
  http::download(req, "settings.jsn", BaseDir::Temporary, [onDone](const http::Event& e) {
    if (e.phase != http::Phase::Ended && !e.isError) return;
    // Only a 2xx answer is a copy; an error page (404 included) is not kept for adoption.
    const bool ok = !e.isError && e.status >= 200 && e.status <= 299 && !e.response.empty();
    if (!ok) {
      qm::native<qm::SystemUi>().setActivityIndicator(false);
      std::error_code ec;
      if (!e.isError && !e.response.empty()) std::filesystem::remove(e.response, ec);
      log::console("download failed " + std::to_string(e.status));
    }
    if (onDone) onDone(ok, &e);
  });
  return std::nullopt;
}
