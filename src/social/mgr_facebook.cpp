/*
 * Runs one wall post at a time as a small state machine. A post method stores a command, its
 * parameters and the two result functions, then signs in; the listener takes the sign-in answer,
 * sends the stored command and later receives its outcome. A filled `cmd` means busy, and
 * finishing or cancelling clears it with the rest. init() has to come before the first post, since
 * it decides between real and simulated sign-in.
 */
#include "social/mgr_facebook.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "platform/core/engine.h"
#include "platform/files/files.h"
#include "platform/native/device.h"
#include "platform/native/native.h"
#include "platform/widgets/alerts.h"

namespace {

constexpr double kRetryMs = 100;
const char* const kService = "facebook";

// Without an engine there are no timers, so the function runs at once, before later() returns.
void later(double ms, std::function<void()> fn) {
  if (!qm::Engine::exists()) return fn();
  qm::Engine::current().timers().performWithDelay(ms, [fn = std::move(fn)](int) { fn(); });
}

}  // namespace

// Starting over also drops a pending post, and neither of its functions is told.
void mgr_facebook::init() {
  cancel();
  showDialog = true;
  simulator = qm::native<qm::Device>().isSimulator();
}

// Each post method asks this before it touches any state, so a refused post leaves the pending one
// intact. Neither function of the refused post is called.
bool mgr_facebook::refuseWhenBusy() const {
  if (cmd.empty()) return false;
  log::debug("error mgr_facebook busy!");
  return true;
}

// Everything is stored before login(), because without an engine the simulated answer arrives
// inside login() itself, and the listener then reads `cmd` and `params`.
void mgr_facebook::start(std::string command, nlohmann::json commandParams, Done ok, Done failed) {
  onSucceeded = std::move(ok);
  onFailed = std::move(failed);
  cmd = std::move(command);
  params = std::move(commandParams);
  login();
}

void mgr_facebook::login() {
  // The made-up event enters the same listener as a real one, so the command stays pending in the
  // same way until the listener ends it.
  if (simulator) {
    later(kRetryMs, [] {
      if (mgr_facebook::bound())
        mgr_facebook::instance().FacebookListener({.type = "session", .phase = "login"});
    });
    return;
  }
  const std::string appId = cfg::instance().getStr("fbAppID");
  log::debug("facebook login", appId);
  // request() and showDialog() are given no function of their own, so the listener passed here
  // also handles events of type "request" and "dialog". The manager may be gone when an event
  // arrives, hence the bound() test.
  qm::native<qm::SocialNetworks>().login(kService, appId, {"publish_actions"},
                                         [](const qm::SocialEvent& e) {
                                           if (mgr_facebook::bound())
                                             mgr_facebook::instance().FacebookListener(e);
                                         });
}

void mgr_facebook::postToWallDialog(const std::string& link, const std::string& picture,
                                    const std::string& name, const std::string& caption,
                                    const std::string& description, Done ok, Done failed) {
  if (refuseWhenBusy()) return;
  const bool iOS = qm::native<qm::Device>().platformName() == "iPhone OS";
  start("dialog",
        {{"action", "feed"},
         {"attachment",
          {{"redirect_uri", iOS ? link : "fbconnect://success"},
           {"link", link},
           {"picture", picture},
           {"name", name},
           {"caption", caption},
           {"description", description}}}},
        std::move(ok), std::move(failed));
}

void mgr_facebook::postToWallDirect(const std::string& link, const std::string& picture,
                                    const std::string& name, const std::string& caption,
                                    const std::string& description, Done ok, Done failed) {
  if (refuseWhenBusy()) return;
  // Carries the same texts as the dialog variant but posts them straight to the feed, so success
  // is judged by the "request" event and no post id is looked for.
  start("request",
        {{"path", "me/feed"},
         {"method", "POST"},
         {"attachment",
          {{"name", name},
           {"picture", picture},
           {"link", link},
           {"caption", caption},
           {"description", description}}}},
        std::move(ok), std::move(failed));
}

void mgr_facebook::uploadLocalImage(const std::string& filename, const std::string& directory,
                                    const std::string& message, Done ok, Done failed) {
  if (refuseWhenBusy()) return;
  // "documents" has no case of its own: it takes the last branch, as does any unknown name.
  const auto base = directory == "temporary"   ? qm::files::BaseDir::Temporary
                    : directory == "caches"    ? qm::files::BaseDir::Caches
                    : directory == "resources" ? qm::files::BaseDir::Resources
                                               : qm::files::BaseDir::Documents;
  const std::string path = qm::files::pathFor(filename, base).value_or("").string();
  start(
      "request",
      {{"path", "me/photos"},
       {"method", "POST"},
       {"attachment", {{"message", message}, {"source", {{"filename", path}, {"type", "image"}}}}}},
      std::move(ok), std::move(failed));
}

void mgr_facebook::uploadScreenSnap(const std::string& message, Done ok, Done failed) {
  // Checked before the picture is saved, so that a refused call does not overwrite the
  // "screen.jpg" a pending upload may still need. uploadLocalImage() checks again and passes, as
  // nothing sets `cmd` in between.
  if (refuseWhenBusy()) return;
  if (qm::Engine::exists()) {
    if (auto path = qm::files::pathFor("screen.jpg", qm::files::BaseDir::Temporary))
      qm::Engine::current().saveScreen(path->string());
  }
  uploadLocalImage("screen.jpg", "temporary", message, std::move(ok), std::move(failed));
}

// Forgets the command without calling either function. finish() in the listener relies on this and
// calls the function it took beforehand.
void mgr_facebook::cancel() {
  cmd.clear();
  params = nullptr;
  onSucceeded = nullptr;
  onFailed = nullptr;
}

void mgr_facebook::alertError(const std::string& response) {
  auto& lang = mgr_lang::instance();
  // The comparison is exact, full stop included; any other response is shown to the player as it
  // came.
  const std::string message = response == "The request timed out."
                                  ? lang.getString("shareerror_message_facebook")
                                  : response;
  qm::native<qm::Alerts>().show(lang.getString("shareerror_title_facebook"), message,
                                {lang.getString("shareerror_button_facebook")}, nullptr);
}

void mgr_facebook::FacebookListener(const qm::SocialEvent& e) {
  log::debug("facebook event", e.type, e.phase, e.isError, e.response);
  // The caller's functions may start the next post: take them before forgetting the command.
  auto finish = [this](bool succeeded) {
    Done fn = succeeded ? onSucceeded : onFailed;
    cancel();
    if (fn) fn();
  };
  // Errors are handled before the event type is looked at, so a failed sign-in ends the post just
  // as a failed request does. The alert is shown before the caller's function runs.
  if (e.isError) {
    alertError(e.response);
    return finish(false);
  }
  if (e.type == "session" && e.phase == "login") {
    if (simulator) {
      // Button indexes start at 1, so "YES" is 1 and any other answer counts as failure. Nothing
      // is sent, and `cmd` stays set until the alert is answered.
      qm::native<qm::Alerts>().show(
          "facebook share simulator", "share  succeed or not?", {"YES", "NO"},
          [this, finish](const qm::AlertResult& r) { finish(r.index == 1); });
      return;
    }
    auto& social = qm::native<qm::SocialNetworks>();
    // `cmd` stays set after sending, and the result event clears it. If cancel() came during the
    // sign-in, `cmd` is empty and neither branch runs; that matters, as `params` is then null and
    // value() would throw on it.
    if (cmd == "request")
      social.request(params.value("path", ""), params.value("method", ""),
                     params.value("attachment", nlohmann::json()));
    else if (cmd == "dialog")
      social.showDialog(params.value("action", ""), params.value("attachment", nlohmann::json()));
    return;
  }
  if (e.type == "request") return finish(true);
  if (e.type == "dialog") {
    // A dialog can end without an error and still post nothing, so success needs a post id in the
    // response. "post_id=12" succeeds, while an empty response falls through to failure.
    if (e.response.find("post_id") != std::string::npos) return finish(true);
    if (e.response.find("error_code=104") != std::string::npos) {
      // A stale sign-in: sign out, then in again with the command still pending.
      qm::native<qm::SocialNetworks>().logout(kService);
      // The command is tested again when the delay is over: a cancel() in the meantime leaves it
      // empty, and no new sign-in starts.
      later(kRetryMs, [] {
        if (mgr_facebook::bound() && !mgr_facebook::instance().cmd.empty())
          mgr_facebook::instance().login();
      });
      return;
    }
    return finish(false);
  }
  // The sign-out above can produce this event while the command waits for its second sign-in.
  // Falling through to cancel() would lose that command.
  if (e.type == "session" && e.phase == "logout") return;
  cancel();
}
