/*
 * Shows the promotion bar, handles its buttons, makes the social offer and looks up banner
 * heights. `adbarShow` draws list positions and remembers them in `adbarPids_`, which
 * `onAdbarEvent` uses to get from a tapped slot back to its entry in `adbar_info`. `adbartui` is
 * set only while the bar is up and guards against showing it twice. The social offer stands apart
 * from the bar: it works on the switches that an earlier answer left in the settings.
 */
#include <algorithm>
#include <numeric>

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "core/tinyutils.h"
#include "platform/core/engine.h"
#include "platform/digest/md5.h"
#include "platform/display/image.h"
#include "platform/files/files.h"
#include "platform/native/device.h"
#include "platform/native/game_network.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "platform/native/system_ui.h"
#include "platform/widgets/alerts.h"
#include "social/mgr_ads.h"
#include "toolkit/mgr_tui.h"
#include "toolkit/ui_sound.h"

namespace {

namespace files = qm::files;
using json = nlohmann::json;

constexpr int kSlots = 3;

bool hasListOf(const json& doc) {
  return doc.is_object() && doc.contains("list") && doc["list"].is_array();
}

// Entry members can have any JSON type; whatever is not text reads as empty, so the callers need
// no type test.
std::string textOf(const json& v) { return v.is_string() ? v.get<std::string>() : ""; }

// The bridge has no share of its own: the device's social networks take the text, the link
// and the image.
void shareTo(const std::string& network, const std::string& text, const std::string& link,
             const std::string& image) {
  log::debug("share to", network, text, link, image);
  qm::native<qm::SocialNetworks>().share(network, text, link, image);
}

void openLink(const std::string& url) {
  if (!qm::native<qm::Links>().open(url)) log::error("mgr_ads: link not opened", url);
}

}  // namespace

// With count 5, own 2 and want 3 the pool is 1, 3, 4, 5; drawing the second takes 3 and leaves 1,
// 4, 5 for the next turn. An `own` outside 1..count excludes nothing.
std::vector<int> mgr_ads::drawPositions(int count, int own, int want) {
  // Drawing from what is left, not redrawing on a clash: a short list cannot make it loop.
  std::vector<int> left;
  for (int i = 1; i <= count; ++i)
    if (i != own) left.push_back(i);
  std::vector<int> out;
  while (static_cast<int>(out.size()) < want && !left.empty()) {
    // The draw starts at 1 and the vector at 0, hence the subtraction.
    const int k = tinyutils::random(1, static_cast<int>(left.size())) - 1;
    out.push_back(left[k]);
    left.erase(left.begin() + k);
  }
  return out;
}

bool mgr_ads::adbarShow(const json&) {
  log::debug("adbarShow begin");
  if (adbartui) return false;
  log::debug("_adbarShow");
  // The check also loads `adbar_info` from the cached file, so the list read below is the one
  // whose icons are on disk.
  if (!adbarCheck()) {
    adbarDownload(true);
    return false;
  }
  if (!hasListOf(adbar_info)) return false;
  const json& list = adbar_info["list"];
  // Positions count from 1 while `cid` counts from 0: a `cid` of 4 leaves out the fifth entry.
  const auto picks =
      drawPositions(static_cast<int>(list.size()), static_cast<int>(cid) + 1, kSlots);
  if (picks.size() < kSlots) {
    log::debug("adbarShow: the list cannot fill the bar", static_cast<double>(list.size()));
    return false;
  }
  auto bar = mgr_tui::instance().loadtui("adbar.tui",
                                         [this](const TuiEvent& e) { return onAdbarEvent(e); });
  if (!bar) return false;
  auto& engine = qm::Engine::current();
  const double cw = engine.contentSize().width, ch = engine.contentSize().height;
  engine.overlayLayer().insert(bar);
  // A layout's origin is its box's bottom-left corner: the bar rests 10 units above the bottom.
  bar->x = (cw - bar->tui_content_width) / 2;
  const double rest = ch - 10;
  // Starts 100 units below the bottom edge and slides up; at a height of 1136 it moves from 1236
  // to 1126. The tween is owned by the bar so that `adbarHide` can cancel it.
  bar->y = ch + 100;
  engine.tweens().to(bar, {.y = rest, .time = 300, .owner = bar.get()});
  adbarPids_.clear();
  for (int i = 0; i < kSlots; ++i) {
    const json& entry = list[picks[i] - 1];
    auto slot = bar->node("icon_" + std::to_string(i + 1));
    // Recorded before the skip below, so index i of `adbarPids_` belongs to slot i + 1 even when a
    // slot or an entry cannot be drawn.
    adbarPids_.push_back(picks[i]);
    if (!slot || !entry.is_object()) continue;
    const std::string iconName = qm::md5Hex(textOf(entry.value("icon", json())));
    if (auto path = files::pathFor(iconName, files::BaseDir::Caches)) {
      if (auto img = qm::Image::create(path->string()); img && img->width() > 0) {
        // Icons come in any size: each is fitted into its slot, centred.
        const double room = slot->tui_content_width - 20;
        // A slot 120 wide leaves room for 100, so a 200 by 150 image is scaled by 0.5. The cap of
        // 1 keeps small icons at their own size.
        const double scale = std::min(1.0, room / std::max(img->width(), img->height()));
        img->xScale = img->yScale = scale;
        img->x = slot->tui_content_width / 2;
        img->y = -slot->tui_content_height / 2;
        slot->insert(img);
      }
    }
    if (auto l = slot->label("lblCaption")) l->setText(textOf(entry.value("name", json())));
  }
  adbartui = bar;
  // Refreshes the cache for a later showing; it is not forced, so the throttle applies.
  adbarDownload(false);
  return true;
}

// Acts on the "ended" phase alone, so one tap is handled once. The other phases return true
// without doing anything.
bool mgr_ads::onAdbarEvent(const TuiEvent& e) {
  if (e.phase != "ended") return true;
  const std::string& id = e.id();
  const auto& c = cfg::instance();
  auto& lang = mgr_lang::instance();
  if (id == "btnMail") {
    playUiSound("click");
    openLink("mailto:" + c.getStr("supportemail"));
  } else if (id == "btnWeibo" || id == "btnFacebook" || id == "btnTwitter") {
    playUiSound("click");
    const std::string network = id == "btnWeibo"      ? "sinaweibo"
                                : id == "btnFacebook" ? "facebook"
                                                      : "twitter";
    shareTo(network, lang.getString("share_content"), lang.getString("share_url"), "");
  } else if (id == "btnMore") {
    playUiSound("click");
    openLink(c.getStr("websiteurl"));
  } else if (id == "btnIcon") {
    auto slot = e.node ? e.node->parent_obj.lock() : nullptr;
    if (!slot || !hasListOf(adbar_info)) return false;
    const std::string slotId = slot->id;
    // "icon_2" gives index 1. Ids of another shape give -1, and a last character outside the slots
    // fails the range test below.
    const int i = slotId.size() == 6 && slotId.starts_with("icon_") ? slotId[5] - '1' : -1;
    const json& list = adbar_info["list"];
    // A newer answer may have replaced the list since the bar was drawn, so the stored position is
    // checked against its present length.
    if (i < 0 || i >= static_cast<int>(adbarPids_.size()) ||
        adbarPids_[i] > static_cast<int>(list.size()))
      return false;
    const json& entry = list[adbarPids_[i] - 1];
    playUiSound("click");
    const std::string url = entry.is_object() ? textOf(entry.value("url", json())) : "";
    if (qm::isOpenableUrl(url))
      openLink(url);
    else
      log::error("mgr_ads: promotion link refused");
  }
  return true;
}

// `adbartui` is cleared first, so a new bar can be shown while this one fades. A slide still
// running is cancelled before the fade starts, and the lambda holds the bar until it is removed.
void mgr_ads::adbarHide() {
  if (!adbartui) return;
  auto bar = adbartui;
  adbartui = nullptr;
  auto& tweens = qm::Engine::current().tweens();
  tweens.cancel(bar.get());
  tweens.to(bar, {.alpha = 0,
                  .time = 200,
                  .onComplete = [bar] { bar->tui_removeSelf(); },
                  .owner = bar.get()});
}

// Needs both a message and a content from the service; if either is null, no picture is saved and
// nothing is asked.
void mgr_ads::showSNSMsg(const qm::DisplayPtr& capture, std::function<void()> onShared) {
  auto& settings = mgr_settings::instance();
  if (settings.getBool("sns_msg_clicked")) return;
  const json msg = settings.get("sns_msg"), content = settings.get("sns_content");
  if (msg.is_null() || content.is_null()) return;
  if (capture && qm::Engine::exists()) {
    if (auto path = files::pathFor("capture.png", files::BaseDir::Documents))
      qm::Engine::current().saveObject(*capture, path->string());
  }
  auto caption = [&settings](const char* key, const char* fallback) {
    const json v = settings.get(key);
    return v.is_string() ? v.get<std::string>() : std::string(fallback);
  };
  // The order must match `networks` below: button 1 is "sinaweibo", 2 "tencentweibo" and 3
  // "twitter". Button 4 cancels. The captions can be changed by the settings, the networks cannot.
  const std::vector<std::string> buttons = {
      caption("sns_button_1", "Sina Weibo"), caption("sns_button_2", "Tencent Weibo"),
      caption("sns_button_3", "Twitter"), mgr_lang::instance().getString("MSG_CANCEL")};
  qm::native<qm::Alerts>().show("", textOf(msg), buttons, [onShared](const qm::AlertResult& r) {
    static const char* networks[] = {"sinaweibo", "tencentweibo", "twitter"};
    if (r.index < 1 || r.index > 3) return;
    auto& ui = qm::native<qm::SystemUi>();
    ui.setActivityIndicator(true);
    if (qm::Engine::exists())
      qm::Engine::current().timers().performWithDelay(
          2000, [](int) { qm::native<qm::SystemUi>().setActivityIndicator(false); });
    auto& s = mgr_settings::instance();
    // Set as soon as a network is picked, before the share is handed over; cancelling leaves the
    // offer open for another time.
    s.set("sns_msg_clicked", true);
    const std::string image =
        files::pathFor("capture.png", files::BaseDir::Documents).value_or("").string();
    shareTo(networks[r.index - 1], sptools::toText(s.get("sns_content")), s.getStr("sns_url"),
            image);
    if (onShared) onShared();
  });
}

// Builds a key from store, size class and orientation. An android device 7 inches high with a 640
// by 1136 content gives "android_tablet_portrait" and thus 119.
double mgr_ads::getAdmobBannerHeight() const {
  auto& device = qm::native<qm::Device>();
  std::string store = device.storeTarget();
  if (store == "none" || store.empty()) store = "apple";
  bool tablet = false;
  // The apple branch goes by the architecture name, the others by the display's size in inches.
  if (store == "apple") {
    const std::string arch = device.architecture();
    tablet = arch.starts_with("iPad");
    log::debug("architecture", arch);
  } else {
    const auto d = device.display();
    // Without sizes in inches the device counts as a phone.
    tablet = d.widthInches > 5 || d.heightInches > 5;
    log::debug("inches", d.widthInches, d.heightInches);
  }
  // Used when no engine is running, which makes the orientation portrait. Equal width and height
  // count as landscape.
  double cw = 640, ch = 1136;
  if (qm::Engine::exists()) {
    cw = qm::Engine::current().contentSize().width;
    ch = qm::Engine::current().contentSize().height;
  }
  const bool portrait = cw < ch;
  const std::string key =
      store + (tablet ? "_tablet" : "_phone") + (portrait ? "_portrait" : "_landscape");
  log::debug("tablet", tablet, key);
  static const std::pair<const char*, double> heights[] = {
      {"apple_phone_portrait", 100},    {"apple_phone_landscape", 64},
      {"apple_tablet_portrait", 90},    {"apple_tablet_landscape", 90},
      {"android_phone_portrait", 100},  {"android_phone_landscape", 64},
      {"android_tablet_portrait", 119}, {"android_tablet_landscape", 66},
      {"amazon_phone_portrait", 135},   {"amazon_phone_landscape", 75},
      {"amazon_tablet_portrait", 135},  {"amazon_tablet_landscape", 75}};
  for (const auto& [k, h] : heights)
    if (key == k) return h;
  return 100;
}
