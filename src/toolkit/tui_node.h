#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/tui_layout.h"
#include "platform/display/group.h"
#include "platform/input/touch_event.h"

class TuiNode;
class TuiLabelBase;
class TuiButton;

// What the layout's handler hears from a button, a touchable node or a scroll view.
struct TuiEvent {
  // "began", "moved", "ended", "cancelled"; "" for a tap; scroll views also send "limit".
  std::string phase;
  double x = 0, y = 0, xStart = 0, yStart = 0;
  // The object that reported: a button's inner widget (its id is the record id), a touchable
  // node or a scroll view node.
  qm::DisplayObject* target = nullptr;
  // The node the event belongs to (the button node for a button).
  TuiNode* node = nullptr;
  // Scroll limits: "up", "down", "left", "right".
  std::string direction;
  // The raw touch, for handing it over to a scroll view; nullptr for taps.
  const qm::TouchEvent* touch = nullptr;

  [[nodiscard]] bool isTap() const { return phase.empty() && touch == nullptr; }
  [[nodiscard]] const std::string& id() const;
  // The node that holds the button (screens read their own fields there); nullptr otherwise.
  [[nodiscard]] TuiNode* holder() const;
};

// Returns true to end the event there.
using TuiHandler = std::function<bool(const TuiEvent&)>;

// A display node built from one layout record. Box kinds ("group", "spritegroup",
// "scale9sprite", "rect", "button", "labelbmf", "tui", "scrollview") are layout groups with a
// box around their origin; plain sprites and labels hold their image or text, drawn around the
// origin by the record's anchor.
class TuiNode : public qm::Group {
 public:
  TuiNode() = default;

  [[nodiscard]] const char* kind() const override { return "group"; }

  // Record fields.
  std::string tui_type;
  std::string filename;  // the layout the record came from
  std::weak_ptr<TuiNode> parent_obj;
  tui::PosSpec tui_pos;
  tui::Vec2 tui_anchor;
  std::optional<tui::SizeSpec> tui_size;
  double tui_content_width = 0;
  double tui_content_height = 0;
  bool hasLayoutSize = true;  // false only for "inputtext"
  double orgX = 0, orgY = 0;
  bool isTuiGroup = false;
  tui::Vec2 reference = tui::kRefBottomLeft;

  // Layout-group operations.
  void setSize(double w, double h) {
    tui_content_width = w;
    tui_content_height = h;
  }
  void setAnchor(double rx, double ry) { reference = {rx, ry}; }
  // Puts the top-left corner of the box at (x, y) in the parent group's coordinates.
  void setPos(double px, double py);
  [[nodiscard]] tui::Vec2 getChildPos(const tui::PosSpec& p) const;
  [[nodiscard]] tui::Vec2 layoutSize() const { return {tui_content_width, tui_content_height}; }

  // Displayed size: what the subtree draws, in the node's own units times its scale.
  [[nodiscard]] double displayWidth() const;
  [[nodiscard]] double displayHeight() const;

  // First display object of the subtree (this node included, pre-order) whose id matches.
  [[nodiscard]] qm::DisplayPtr tui_all(const std::string& id);
  // The same, typed: the first TuiNode / label / button node with that id, or nullptr.
  [[nodiscard]] std::shared_ptr<TuiNode> node(const std::string& id);
  [[nodiscard]] std::shared_ptr<TuiLabelBase> label(const std::string& id);
  [[nodiscard]] std::shared_ptr<TuiButton> button(const std::string& id);
  // Calls fn for every node of the subtree whose tui_type is `type`.
  void tui_all_type(const std::string& type, const std::function<void(TuiNode&)>& fn);
  // Removes the node and its whole subtree, objects inserted by code included.
  void tui_removeSelf();
  // The language key: layout name, then the ids from the nearest "root" ancestor down.
  [[nodiscard]] std::string get_full_id() const;
};

using TuiNodePtr = std::shared_ptr<TuiNode>;

// Box around what an object draws, in its own local units (children through their transforms).
[[nodiscard]] qm::Bounds localDrawBounds(const qm::DisplayObject& o);
// Displayed width and height of any object in its parent's units (scale applied, no rotation).
[[nodiscard]] double displayWidthOf(const qm::DisplayObject& o);
[[nodiscard]] double displayHeightOf(const qm::DisplayObject& o);

// Common face of the two label kinds.
class TuiLabelBase : public TuiNode {
 public:
  virtual void setText(const std::string& text) = 0;
  [[nodiscard]] virtual std::string getText() const = 0;
  // Fills "{1}".."{12}" from the template (the text at the first call); null values leave
  // their placeholder. Returns the text shown.
  std::string setTextParams(const std::vector<nlohmann::json>& params);
  std::optional<std::string> _orgText;
};
