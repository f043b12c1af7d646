#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "toolkit/tui_node.h"
#include "platform/bmfont/bitmap_text.h"
#include "platform/display/container.h"
#include "platform/widgets/scroll_view.h"
#include "platform/display/text.h"

// Node kinds whose insides depend on widgets: bitmap-font labels, input fields, scroll views,
// and the size-dependent parts of rects, nine-slice images and buttons.

// "labelbmf": a box holding the bitmap-font text, re-centred by the anchor after every change.
class TuiBmfLabel final : public TuiLabelBase {
 public:
  void setText(const std::string& text) override;
  void setText(const std::string& text, double wrapWidth);
  [[nodiscard]] std::string getText() const override;
  // Keeps the text's anchor point on the node's origin.
  void recentre();
  std::shared_ptr<qm::BitmapText> bmfText;
};

// `font` names the charset (registered once from `descriptorPath`, the resolved file).
[[nodiscard]] std::shared_ptr<TuiBmfLabel> newBmfLabel(const std::string& font,
                                                       const std::string& text,
                                                       const std::string& descriptorPath);

// "scrollview": a scroll view of W x H over its box whose content is the nested layout.
class TuiScrollView final : public TuiNode {
 public:
  std::shared_ptr<qm::ScrollView> view;
};

[[nodiscard]] std::shared_ptr<TuiNode> newScrollViewNode(const nlohmann::json& record,
                                                         TuiHandler handler);
void attachScrollContent(TuiNode& scrollNode, const TuiNodePtr& content);

// "inputtext": a text field centred on the node's origin, `boxsize` wide and high.
class TextField;
class TuiInputText final : public TuiNode {
 public:
  std::shared_ptr<TextField> field;
};

[[nodiscard]] std::shared_ptr<TuiNode> newInputTextNode(const nlohmann::json& record);

// The loader's line for a field of a node that cannot be used as written (nothing for "").
void reportField(const TuiNode& node, const std::string& field, const std::string& why);

// Sizes what depends on the node's final layout size (rect fill, nine-slice pieces, button
// images); `imagePath` is the resolved image of a nine-slice record. Nine-slice insets and
// image sizes must be whole pixel numbers: a bad inset counts as 0, a bad size cuts nothing.
void applyKindSize(TuiNode& node, const nlohmann::json& record, const std::string& imagePath);
