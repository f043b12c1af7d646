/*
 * Routes share content to one of four targets and removes the screen blocker before the caller
 * hears of the end. share() wraps the caller's functions in a success and a failure step; Facebook
 * receives both through mgr_facebook, while the other targets schedule one of them after a short
 * delay. The steps hold a plain pointer to the manager, so it has to outlive a pending share.
 */
#include "social/mgr_share.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_res.h"
#include "core/sptools.h"
#include "core/tinyutils.h"
#include "platform/core/engine.h"
#include "platform/native/device.h"
#include "platform/native/game_network.h"
#include "platform/native/mail.h"
#include "platform/native/native.h"
#include "social/mgr_facebook.h"

namespace {

constexpr double kEndDelayMs = 50;

void later(double ms, std::function<void()> fn) {
  // Without an engine the step runs immediately, so the caller's function may be called before
  // share() returns.
  if (!qm::Engine::exists()) return fn();
  qm::Engine::current().timers().performWithDelay(ms, [fn = std::move(fn)](int) { fn(); });
}

std::string resourcePath(const std::string& image) {
  return mgr_res::bound() ? mgr_res::instance().getFullPath(image).string() : image;
}

}  // namespace

mgr_share::Done mgr_share::successStep(const std::string& target, nlohmann::json extra,
                                       Done onSuccess) {
  // The step owns its copy of the extra record and is mutable because it adds to it. The blocker
  // goes first, so the caller's function finds the screen free and may begin another share.
  return [this, target, extra = std::move(extra), onSuccess = std::move(onSuccess)]() mutable {
    endShare();
    // Setting a named key on a string, a number or an array would throw, so any such record is
    // replaced by an empty object.
    if (!extra.is_object()) extra = nlohmann::json::object();
    extra["platform"] = target;
    // The game has no analytics service: the report is logged and kept.
    lastReport = extra;
    log::debug("share", extra);
    if (onSuccess) onSuccess();
  };
}

mgr_share::Done mgr_share::failureStep(Done onFail) {
  return [this, onFail = std::move(onFail)] {
    endShare();
    if (onFail) onFail();
  };
}

void mgr_share::share(const std::string& target, const ShareContent& content, nlohmann::json extra,
                      Done onSuccess, Done onFail) {
  // Because other names stop here, the last branch below can take "twitter" for granted.
  if (target != "facebook" && target != "email" && target != "instagram" && target != "twitter")
    return;
  auto ok = successStep(target, std::move(extra), std::move(onSuccess));
  auto fail = failureStep(std::move(onFail));
  auto& social = qm::native<qm::SocialNetworks>();

  if (target == "facebook") {
    if (!mgr_facebook::bound()) return fail();
    // The title becomes the post's name, the message its caption and a single space its
    // description. When mgr_facebook is busy it refuses the post, and neither step runs.
    mgr_facebook::instance().postToWallDialog(content.link, getImageRes(target, content.image),
                                              content.title, content.message, " ", ok, fail);
  } else if (target == "email") {
    // The link follows the message on a line of its own; with an empty message the body stays
    // empty and the link is left out.
    qm::MailMessage mail{
        .subject = content.title,
        .body = content.message.empty() ? "" : content.message + "\n" + content.link};
    // A desktop attaches the resource file itself; only Android ships images as ".txt" copies.
    const std::string file = resourcePath(content.image);
    if (!content.image.empty()) mail.attachments.push_back(file);
    log::debug("mail", mail.subject, mail.body, file);
    if (!qm::native<qm::Mail>().compose(mail)) log::error("mail: the mail dialog did not open");
    later(kEndDelayMs, ok);
  } else if (target == "instagram") {
    // Has to precede the test of `instagramLoaded`, which it sets. If the service is not there,
    // nothing is sent and the failure step removes the blocker.
    loadInstagram();
    beginShare();
    bool sent = false;
    if (instagramLoaded)
      sent = social.share("instagram", content.message, content.link, resourcePath(content.image));
    later(kEndDelayMs, sent ? ok : fail);
  } else {
    // A simulator gets no blocker; the steps still call endShare(), which then has nothing to do.
    if (!qm::native<qm::Device>().isSimulator()) beginShare();
    const bool sent =
        social.share("twitter", content.message, content.link, resourcePath(content.image));
    later(kEndDelayMs, sent ? ok : fail);
  }
}

std::optional<bool> mgr_share::canShare(const std::string& target) const {
  auto& social = qm::native<qm::SocialNetworks>();
  if (target == "facebook") return true;
  // A device without the service cannot share to it, whatever its version says.
  if (target == "twitter")
    return !sptools::isAndroid() &&
           sptools::dotVertoNumber(qm::native<qm::Device>().platformVersion()) >= 5 &&
           social.isAvailable("twitter");
  if (target == "instagram")
    return !sptools::isAndroid() && cfg::instance().getBool("enabledInstagram") &&
           social.isAvailable("instagram");
  // No answer differs from false: "email" ends up here although share() accepts it.
  return std::nullopt;
}

void mgr_share::beginShare() {
  // A blocker already in place is kept, so repeated calls never stack a second one that a single
  // endShare() would leave behind.
  if (blocker || !qm::Engine::exists()) return;
  auto& engine = qm::Engine::current();
  const auto size = engine.contentSize();
  blocker = qm::Shape::rect(size.width, size.height);
  // With both anchors at 0 the rectangle extends from its top left corner and covers the content
  // area. It is black at a tenth of full opacity, so the game stays visible, and its listeners
  // keep touches and taps from what lies below.
  blocker->anchorX = 0;
  blocker->anchorY = 0;
  blocker->setFillColor({0, 0, 0, 1});
  blocker->alpha = 0.1;
  blocker->addTouchListener([](const qm::TouchEvent&) { return true; });
  blocker->addTapListener([](const qm::TapEvent&) { return true; });
  engine.overlayLayer().insert(blocker);
}

void mgr_share::endShare() {
  if (!blocker) return;
  blocker->removeSelf();
  blocker = nullptr;
}

std::string mgr_share::getImageRes(const std::string& target, const std::string& image) const {
  if (target == "facebook") {
    const auto& c = cfg::instance();
    // With "images/logo.png", version 1.2 and a random 14, the address ends in
    // "images/logo.png?1.214". The changing tail makes a cache less likely to answer with an older
    // picture.
    return c.getStr("shareImageUrl") + image + "?" + sptools::toText(c.get("ver")) +
           std::to_string(tinyutils::random(10, 20));
  }
  return "/res/" + image;
}

void mgr_share::loadInstagram() {
  // A positive answer is kept for good; after a negative one the service is asked again at the
  // next share.
  if (instagramLoaded || !sptools::isRealiOS()) return;
  instagramLoaded = qm::native<qm::SocialNetworks>().isAvailable("instagram");
}
