#pragma once

#include <array>
#include <memory>
#include <string>

#include "toolkit/tui_node.h"
#include "platform/display/image.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"

// The node kinds of layout files beyond the plain group.

// "sprite": the image drawn around the origin by the anchor; "spritegroup" (a sprite with
// children): a box holding the image centred on its origin.
class TuiSprite final : public TuiNode {
 public:
  qm::DisplayPtr image;
};

// "rect": a filled rectangle whose bottom-left corner is at the node's origin.
class TuiRect final : public TuiNode {
 public:
  std::shared_ptr<qm::Shape> bg;
};

// "scale9sprite": nine pieces, tl, tc, tr, cl, cc, cr, bl, bc, br.
class TuiScale9 final : public TuiNode {
 public:
  std::array<std::shared_ptr<qm::Image>, 9> pieces;
  [[nodiscard]] const std::shared_ptr<qm::Image>& obj_tl() const { return pieces[0]; }
  [[nodiscard]] const std::shared_ptr<qm::Image>& obj_cc() const { return pieces[4]; }
  [[nodiscard]] const std::shared_ptr<qm::Image>& obj_br() const { return pieces[8]; }
};

// "label": embossed system-font text.
class TuiLabel final : public TuiLabelBase {
 public:
  void setText(const std::string& text) override;
  [[nodiscard]] std::string getText() const override;
  // Number shown as its decimal text.
  void setNumber(double value);
  std::shared_ptr<qm::Text> text;
};

// Options of a system-font label; the defaults are the layout defaults.
struct LabelOptions {
  std::string text;  // "" shows a single space
  std::string font;  // "" = the bold system font
  double fontsize = 20;
  std::string halign = "center";  // "left", "center", "right"
  qm::Color color{1, 1, 1, 1};
  bool wrap = false;
  double width = 0, height = 0;  // text area; 0 width: one line as wide as the text
};

// ui_label's maker: a label node holding its text (the anchor is set by the loader).
[[nodiscard]] std::shared_ptr<TuiLabel> newLabel(const LabelOptions& options);
// Reads the record fields of a "label" (text, boxsize, color, font, fontsize, halign, wrap).
[[nodiscard]] LabelOptions labelOptionsFromRecord(const nlohmann::json& record);
