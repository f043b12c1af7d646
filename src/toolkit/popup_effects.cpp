/*
 * Looks up named dialog effects in a constant table and turns them into property values for one
 * dialog size. Each row has a start state for showing and an end state for hiding. Both public
 * functions go through lookup(), which differs only in the side it picks. Properties a row leaves
 * out stay empty in the result.
 */
#include "toolkit/popup_effects.h"

namespace tui {

namespace {

// One effect. The name is a view, so it must point at text that outlives the table, as the string
// literals below do.
struct EffectRow {
  std::string_view name;
  // In units of cw / ch for x and y.
  EffectValues show, hide;
};

// x and y are kept as multiples of the content width and height; scaled when looked up.
const EffectRow kEffects[] = {
    {"fade", {.alpha = 0}, {.alpha = 0}},
    {"zoomOutIn",
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001},
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001}},
    {"zoomOutInFade",
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001, .alpha = 0.001},
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001, .alpha = 0.001}},
    {"zoomInOut",
     {.x = -2, .y = -2, .xScale = 2, .yScale = 2},
     {.x = -2, .y = -2, .xScale = 2, .yScale = 2}},
    {"zoomInOutFade",
     {.x = -2, .y = -2, .xScale = 2, .yScale = 2, .alpha = 0.001},
     {.x = -2, .y = -2, .xScale = 2, .yScale = 2, .alpha = 0.001}},
    {"flip", {.x = 2, .xScale = 0.001}, {.x = 2, .xScale = 0.001}},
    {"flipFadeOutIn",
     {.x = 2, .xScale = 0.001, .alpha = 0.001},
     {.x = 2, .xScale = 0.001, .alpha = 0.001}},
    {"zoomOutInRotate",
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001, .rotation = -360},
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001, .rotation = -360}},
    {"zoomOutInFadeRotate",
     {.x = 2, .y = 2, .xScale = 0.001, .alpha = 0, .rotation = -360},
     {.x = 2, .y = 2, .xScale = 0.001, .yScale = 0.001, .alpha = 0, .rotation = -360}},
    {"zoomInOutRotate",
     {.x = 2, .y = 2, .xScale = 4, .rotation = -360},
     {.x = 2, .y = 2, .xScale = 2, .rotation = -360}},
    {"zoomInOutFadeRotate",
     {.x = 2, .y = 2, .xScale = 4, .alpha = 0, .rotation = -360},
     {.x = 2, .y = 2, .xScale = 2, .alpha = 0, .rotation = -360}},
    {"fromRight", {.x = 4}, {.x = 4}},
    {"fromLeft", {.x = -4}, {.x = -4}},
    {"fromTop", {.y = -4}, {.y = -4}},
    {"fromBottom", {.y = 4}, {.y = 4}},
    {"slideLeft", {.x = 4}, {.x = -4}},
    {"slideRight", {.x = -4}, {.x = 4}},
    {"slideDown", {.y = -4}, {.y = 4}},
    {"slideUp", {.y = 4}, {.y = -4}},
    {"crossfade", {.alpha = 0.001}, {.alpha = 0.001}},
};

std::optional<EffectValues> lookup(std::string_view name, double cw, double ch, bool show) {
  for (const auto& row : kEffects) {
    if (row.name != name) continue;
    // Work on a copy, because the table is shared by every lookup and must keep its unscaled
    // multiples.
    EffectValues v = show ? row.show : row.hide;
    // Only a named x is scaled: "fromRight" with cw 320 gives x 1280 and leaves y empty.
    // "slideLeft" gives 1280 for show but -1280 for hide, so it leaves on the opposite side.
    if (v.x) *v.x *= cw;
    if (v.y) *v.y *= ch;
    return v;
  }
  // An empty optional tells the caller the name is unknown, unlike a found effect with some empty
  // properties.
  return std::nullopt;
}

}  // namespace

std::optional<EffectValues> effectShowFrom(std::string_view name, double cw, double ch) {
  return lookup(name, cw, ch, true);
}

std::optional<EffectValues> effectHideTo(std::string_view name, double cw, double ch) {
  return lookup(name, cw, ch, false);
}

}  // namespace tui
