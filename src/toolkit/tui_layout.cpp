/*
 * Reads positions and sizes from layout records and computes where boxes and image slices go. The
 * readers check the numbers and keep the mode as an int; sizeByMode() and offsetByMode() then
 * interpret it against the parent box. Nine-slice placement is separate and works from image size,
 * insets, target size and anchor.
 */
#include "toolkit/tui_layout.h"

#include <cmath>

#include "platform/json/json.h"

namespace tui {

namespace {

bool numberAt(const nlohmann::json& v, size_t i) { return v.size() > i && v[i].is_number(); }

// The first two numbers of `v` when both are usable lengths.
std::optional<Vec2> lengths(const nlohmann::json& v, std::string* problem) {
  // A missing or non-numeric pair fails without setting problem; only numbers out of range are
  // reported.
  if (!v.is_array() || !numberAt(v, 0) || !numberAt(v, 1)) return std::nullopt;
  const double a = v[0].get<double>(), b = v[1].get<double>();
  for (double d : {a, b}) {
    if (!std::isfinite(d) || std::fabs(d) > kMaxLength) {
      if (problem) *problem = "length out of range (" + v.dump() + ")";
      return std::nullopt;
    }
  }
  return Vec2{a, b};
}

// The mode of v[2], when there is one. A mode that is no whole int leaves `mode` as it was (the
// kind's default); a whole one the kind does not know is the kind's business.
void modeOf(const nlohmann::json& v, int& mode, std::string* problem) {
  if (!numberAt(v, 2)) return;
  std::string why;
  if (const auto m = qm::checkedInt(v[2], {}, &why))
    mode = *m;
  else if (problem)
    *problem = "mode " + why + " (" + v.dump() + ")";
}

}  // namespace

PosSpec readPos(const nlohmann::json& v, std::string* problem) {
  const auto xy = lengths(v, problem);
  if (!xy) return {};
  PosSpec p{xy->x, xy->y, 1};
  modeOf(v, p.mode, problem);
  return p;
}

std::optional<SizeSpec> readSize(const nlohmann::json& v, std::string* problem) {
  const auto wh = lengths(v, problem);
  if (!wh) return std::nullopt;
  // Mode -1 marks a size without a usable mode, for which sizeByMode() returns nothing.
  SizeSpec s{wh->x, wh->y, -1};
  modeOf(v, s.mode, problem);
  return s;
}

std::optional<Vec2> readPair(const nlohmann::json& v, std::string* problem) {
  return lengths(v, problem);
}

std::optional<Vec2> sizeByMode(const SizeSpec& s, Vec2 parent) {
  switch (s.mode) {
    case 0: return Vec2{s.w, s.h};
    case 1: return Vec2{s.w * parent.x / 100, s.h * parent.y / 100};
    // The size is a margin taken off the parent: {20, 10} in 300 x 200 gives 280 x 190.
    case 2: return Vec2{parent.x - s.w, parent.y - s.h};
    case 3: return Vec2{s.w * parent.x / 100, s.h};
    case 4: return Vec2{s.w, s.h * parent.y / 100};
    default: return std::nullopt;
  }
}

Vec2 offsetByMode(const PosSpec& p, Vec2 box) {
  const double W = box.x, H = box.y;
  switch (p.mode) {
    case 0: return {p.x, H - p.y};
    case 2: return {W - p.x, p.y};
    case 3: return {W - p.x, H - p.y};
    // Percentages with y counted from the top: {25, 10} in a 200 x 100 box gives {50, 90}.
    case 4: return {p.x * W / 100, (100 - p.y) * H / 100};
    default: return {p.x, p.y};  // 1, 5 and anything else
  }
}

Vec2 childPos(const PosSpec& p, Vec2 box, Vec2 ref) {
  const Vec2 uv = offsetByMode(p, box);
  // ref is a fraction of the box: with ref {0.5, 0.5}, the offset {50, 90} in 200 x 100 becomes
  // {-50, 40}.
  return {uv.x - box.x * ref.x, uv.y - box.y * ref.y};
}

Vec2 rootPos(double x, double y, Vec2 box, Vec2 ref) {
  return {x + box.x * ref.x, y + box.y * ref.y};
}

SliceInsets resolveInsets(SliceInsets in, double iw, double ih) {
  // An inset of 0 means a third, rounded down: a 100-wide image gets 33 left and right, leaving 34
  // for the middle.
  if (in.left == 0) in.left = std::floor(iw / 3);
  if (in.right == 0) in.right = std::floor(iw / 3);
  if (in.top == 0) in.top = std::floor(ih / 3);
  if (in.bottom == 0) in.bottom = std::floor(ih / 3);
  return in;
}

std::array<SlicePiece, 9> nineSlice(double iw, double ih, SliceInsets insets, Vec2 size,
                                    Vec2 anchor) {
  const auto [L, R, T, B] = resolveInsets(insets, iw, ih);
  const double W = size.x, H = size.y;
  const double ox = -W * (anchor.x - 0.5);
  // The sign is opposite to ox because anchor y counts upward while the rows run downward: anchor
  // y 0 puts the bottom edge at the origin.
  const double oy = -H * (0.5 - anchor.y);
  const double fxs[3] = {0, L, iw - R};
  const double fws[3] = {L, iw - L - R, R};
  const double fys[3] = {0, T, ih - B};
  const double fhs[3] = {T, ih - T - B, B};
  // Piece centres, chosen so neighbours touch: W 100, L 10, R 20 at a centred anchor gives -45, -5
  // and 40 with widths 10, 70 and 20, covering -50 to 50.
  const double cxs[3] = {(L - W) / 2 + ox, (L - R) / 2 + ox, (W - R) / 2 + ox};
  const double cys[3] = {(T - H) / 2 + oy, (T - B) / 2 + oy, (H - B) / 2 + oy};
  const double ws[3] = {L, W - L - R, R};
  const double hs[3] = {T, H - T - B, B};
  std::array<SlicePiece, 9> out{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      out[row * 3 + col] = {fxs[col], fys[row], fws[col], fhs[row],
                            cxs[col], cys[row], ws[col],  hs[row]};
    }
  }
  return out;
}

}  // namespace tui
