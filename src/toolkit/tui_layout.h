#pragma once

#include <array>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Placement arithmetic of layout files, free of any display object so it can be checked alone.
//
// Layout files count y upward where a mode says so; the screen and every group count y downward.
// All lengths are content units. A box's "reference point" (rx, ry) says where its box lies
// around its origin: (0, 1) puts the origin on the box's bottom-left corner (the box covers
// x 0..W, y -H..0), (0.5, 0.5) on its centre.
namespace tui {

struct Vec2 {
  double x = 0;
  double y = 0;
  bool operator==(const Vec2&) const = default;
};

// A `pos` of a record: [x, y, mode]; absent is [0, 0, 0], two elements count as mode 1.
struct PosSpec {
  double x = 0;
  double y = 0;
  int mode = 0;
};

// A `boxsize` / `contentsize`: [w, h, mode]. A missing mode is kept as -1 (undefined).
struct SizeSpec {
  double w = 0;
  double h = 0;
  int mode = -1;
};

inline constexpr Vec2 kRefBottomLeft{0, 1};
inline constexpr Vec2 kRefCentre{0.5, 0.5};

// Lengths beyond this (or not finite) are refused: no screen comes near, and such values only
// come from broken or hostile files.
inline constexpr double kMaxLength = 1e6;

// Each reader below takes anything that is not a list of at least two numbers as absent. A list
// with a length beyond kMaxLength is absent too, and a mode that is no whole int is left at its
// default; `problem` (when given) then says why.

// Reads a `pos` value: x, y and a PositionMode.
[[nodiscard]] PosSpec readPos(const nlohmann::json& v, std::string* problem = nullptr);
// Reads a size value: w, h and a SizeMode; nullopt when absent.
[[nodiscard]] std::optional<SizeSpec> readSize(const nlohmann::json& v,
                                               std::string* problem = nullptr);
// Reads a pair of numbers ([ax, ay], [sx, sy]); nullopt when absent or malformed.
[[nodiscard]] std::optional<Vec2> readPair(const nlohmann::json& v, std::string* problem = nullptr);

// A size by its SizeMode against the parent's layout size; nullopt for an undefined mode.
[[nodiscard]] std::optional<Vec2> sizeByMode(const SizeSpec& s, Vec2 parent);

// (u, v): offset of a child's origin from the parent box's top-left corner, y down.
[[nodiscard]] Vec2 offsetByMode(const PosSpec& p, Vec2 box);

// A child's origin in the parent group's own coordinates (getChildPos).
[[nodiscard]] Vec2 childPos(const PosSpec& p, Vec2 box, Vec2 ref);

// A root's origin so that its box's top-left corner lands on (x, y) (setPos). The mode is ignored.
[[nodiscard]] Vec2 rootPos(double x, double y, Vec2 box, Vec2 ref);

// The platform anchor (y down) of a record anchor (y up).
[[nodiscard]] inline Vec2 displayAnchor(Vec2 a) { return {a.x, 1 - a.y}; }

// Where a bitmap-font text (drawn centred on its own origin) goes so that the record
// anchor's point of the text lies on the node's origin.
[[nodiscard]] inline Vec2 bmfTextOffset(Vec2 anchor, double textW, double textH) {
  return {(0.5 - anchor.x) * textW, (anchor.y - 0.5) * textH};
}

// One of the nine pieces of a nine-slice image.
struct SlicePiece {
  // The frame cut from the image, in image pixels (x, y from the image's top-left).
  double fx = 0, fy = 0, fw = 0, fh = 0;
  // Where the piece's centre goes in the node, and the size it is drawn at.
  double cx = 0, cy = 0, w = 0, h = 0;
};

struct SliceInsets {
  double left = 0, right = 0, top = 0, bottom = 0;
};

// An inset of 0 stands for a third of the image's size on that axis, rounded down.
[[nodiscard]] SliceInsets resolveInsets(SliceInsets in, double iw, double ih);

// The nine pieces tl, tc, tr, cl, cc, cr, bl, bc, br for an image iw x ih drawn at W x H with
// the record anchor (ax, ay, y up): the box's anchor point sits on the node's origin.
[[nodiscard]] std::array<SlicePiece, 9> nineSlice(double iw, double ih, SliceInsets insets,
                                                  Vec2 size, Vec2 anchor);

}  // namespace tui
