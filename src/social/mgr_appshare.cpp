/*
 * Turns a share request into localized content and passes it to mgr_share. The round entry point
 * condenses a game round into text parameters and then joins the general one, which settles the
 * target, builds the content from language keys and starts the share. An empty target either
 * becomes a fixed one or ends in a popup, which is given the type and the parameters. No state is
 * kept between calls.
 */
#include "social/mgr_appshare.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_lang.h"
#include "core/utf8.h"
#include "toolkit/mgr_popup.h"

ShareContent mgr_appshare::buildContent(const std::string& target, const std::string& shareType,
                                        const nlohmann::json& params) const {
  // Anything but an object, such as the default null, becomes {}, so the lookups below are given
  // an object of placeholder values.
  const nlohmann::json values = params.is_object() ? params : nlohmann::json::object();
  auto text = [&](const std::string& what) {
    const std::string base = "share_" + what;
    return mgr_lang::instance().getString(
        std::vector<std::string>{base + "_" + shareType + "_" + target, base + "_" + shareType,
                                 base},
        std::vector<nlohmann::json>{values});
  };
  std::string image = text("image");
  // No text names a picture: the game's logo goes.
  if (image.empty()) image = "images/logo.png";
  // The link is the same for each type and target; the language keys vary just the picture, the
  // title and the message.
  return {.link = cfg::instance().getStr("shortUrl"),
          .image = image,
          .title = text("title"),
          .message = text("message")};
}

void mgr_appshare::share(std::string target, const std::string& shareType,
                         const nlohmann::json& params, Done onComplete, Done onError) {
  auto& sharer = mgr_share::instance();
  // canShare() may give no answer at all, which counts as "cannot". On Android both answers are
  // false, so an empty target turns into "facebook" there.
  if (target.empty() && !sharer.canShare("twitter").value_or(false) &&
      !sharer.canShare("instagram").value_or(false))
    target = "facebook";
  if (target.empty()) {
    // The game has no choice dialog; the popup manager logs that it cannot load one.
    mgr_popup::instance().show("pop_share",
                               {.params = {{"shareType", shareType}, {"shareParams", params}},
                                .effect = "fromBottom",
                                .isModal = true,
                                .bgalpha = 0.5});
    return;
  }
  const auto& c = cfg::instance();
  log::debug("iOSAppId", c.getStr("iOSAppId"), "androidAppPackageName",
             c.getStr("androidAppPackageName"));
  const ShareContent content = buildContent(target, shareType, params);
  nlohmann::json extra = nlohmann::json::object();
  if (params.is_object() && params.contains("answer")) extra["answer"] = params["answer"];
  log::debug("share content", content.link, content.image, content.title, content.message);
  sharer.share(target, content, extra, std::move(onComplete), std::move(onError));
}

void mgr_appshare::shareRound(const std::string& target, const std::string& shareType,
                              const nlohmann::json& round, Done onComplete, Done onError) {
  // Stays null for a round that is no object: share() then finds no answer to copy, and the texts
  // get no values.
  nlohmann::json params = nullptr;
  // The space is taken out before counting, so the answer "ICE CREAM" gives letter_nums 8, not 9.
  if (round.is_object()) {
    const std::string answer = round.value("answer", nlohmann::json("")).is_string()
                                   ? round["answer"].get<std::string>()
                                   : "";
    // The game model has no text for a round.
    params = {{"round_text", ""},
              {"fn", round.value("fn", nlohmann::json(""))},
              {"answer", answer},
              {"level", round.value("level", nlohmann::json(nullptr))},
              {"letter_nums", utf8len(utf8replace(answer, {{" ", ""}}))}};
  }
  share(target, shareType, params, std::move(onComplete), std::move(onError));
}
