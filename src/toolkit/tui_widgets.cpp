/*
 * Builds the widget-backed node kinds from their records and sizes their insides. A factory
 * creates the node, puts the widget in it and wires callbacks through weak pointers, so a widget
 * held by its node does not keep that node alive in return. Sizing is a separate, later step:
 * applyKindSize and attachScrollContent read the node's layout size, which must be final by then.
 * Field values that cannot be used are logged with layout and node id, and a fallback is taken.
 */
#include "toolkit/tui_widgets.h"

#include "toolkit/tui_button.h"
#include "toolkit/tui_kinds.h"
#include "toolkit/ui_text.h"
#include "core/log.h"
#include "platform/display/image_sheet.h"
#include "platform/json/json.h"

using nlohmann::json;

void reportField(const TuiNode& node, const std::string& field, const std::string& why) {
  // Callers can pass on a reader's reason unchecked: an absent value leaves it empty and logs
  // nothing.
  if (why.empty()) return;
  log::error("mgr_tui: layout \"" + node.filename + "\": \"" + node.id + "\"." + field + ": " +
             why);
}

void TuiBmfLabel::setText(const std::string& text) {
  if (bmfText) bmfText->setText(text);  // keeps the earlier wrap width; the hook re-centres
}

void TuiBmfLabel::setText(const std::string& text, double wrap) {
  if (bmfText) bmfText->setText(text, wrap);
}

std::string TuiBmfLabel::getText() const { return bmfText ? bmfText->text() : std::string(); }

void TuiBmfLabel::recentre() {
  if (!bmfText) return;
  // The offset depends on the drawn size, so it has to be worked out again whenever text or
  // wrapping changes. With anchor (0, 0) and a 100 x 20 text it is (50, -10), which puts the
  // text's bottom-left corner on the origin.
  const auto p = tui::bmfTextOffset(tui_anchor, bmfText->width(), bmfText->height());
  bmfText->x = p.x;
  bmfText->y = p.y;
}

std::shared_ptr<TuiBmfLabel> newBmfLabel(const std::string& font, const std::string& text,
                                         const std::string& descriptorPath) {
  auto n = std::make_shared<TuiBmfLabel>();
  n->tui_type = "labelbmf";
  auto& charsets = qm::Charsets::shared();
  if (!charsets.find(font) && !descriptorPath.empty()) {
    charsets.registerCharset(font, descriptorPath, 20);
  }
  std::weak_ptr<TuiBmfLabel> weak = n;
  // The hook gets a weak pointer because the node owns the text; a shared one would tie the two in
  // a cycle.
  n->bmfText = qm::BitmapText::create(text, font, nullptr, [weak](qm::BitmapText&) {
    if (auto self = weak.lock()) self->recentre();
  });
  n->insert(n->bmfText);
  // Places the text once by hand, now that bmfText is set; recentre does nothing before that.
  n->recentre();
  return n;
}

std::shared_ptr<TuiNode> newScrollViewNode(const json& r, TuiHandler handler) {
  auto n = std::make_shared<TuiScrollView>();
  qm::ScrollViewOptions o;
  const json direction = r.value("direction", json());
  // Direction 0 leaves only horizontal scrolling and 1 only vertical; a missing or other value
  // leaves both enabled.
  o.verticalScrollDisabled = direction == 0;
  o.horizontalScrollDisabled = direction == 1;
  // Bouncing stays on unless the record holds a plain false; a missing value compares unequal to
  // false.
  o.isBounceEnabled = r.value("bounces", json()) != false;
  o.hideBackground = true;
  o.hideScrollBar = true;
  o.id = r.value("id", std::string());
  std::weak_ptr<TuiScrollView> weak = n;
  o.listener = [weak, handler](const qm::ScrollEvent& e) {
    auto self = weak.lock();
    if (!self || !handler) return true;
    // The target is the inner view, which carries the record id, and the node is the wrapper
    // around it. A reached limit replaces the phase, so handlers see "limit" instead of the scroll
    // phase.
    TuiEvent ev{e.limitReached ? "limit" : e.phase, e.x, e.y, e.xStart, e.yStart,
                self->view.get(), self.get(), e.direction, nullptr};
    return handler(ev);
  };
  n->view = qm::ScrollView::create(o);
  n->insert(n->view);
  return n;
}

void attachScrollContent(TuiNode& scrollNode, const TuiNodePtr& content) {
  auto* sv = dynamic_cast<TuiScrollView*>(&scrollNode);
  if (!sv) return;
  const double H = sv->tui_content_height;
  // The nested content extends upward from its origin: centre it vertically in the view.
  content->x = 0;
  // With a view 400 high and content 600 high, y is 500: the content spans -100 to 500, and its
  // middle falls on 200, the middle of the view.
  content->y = (H + content->tui_content_height) / 2;
  sv->view->content().insert(content);
}

std::shared_ptr<TuiNode> newInputTextNode(const json& r) {
  auto n = std::make_shared<TuiInputText>();
  n->tui_type = "inputtext";
  // A missing or malformed boxsize falls back to 200 x 40, which gives the bounds -100, -20, 200,
  // 40 around the origin.
  const auto size = tui::readPair(r.value("boxsize", json())).value_or(tui::Vec2{200, 40});
  TextFieldOptions o;
  o.bounds = std::array<double, 4>{-size.x / 2, -size.y / 2, size.x, size.y};
  if (auto t = r.find("text"); t != r.end() && t->is_string()) o.text = t->get<std::string>();
  if (auto f = r.find("font"); f != r.end() && f->is_string()) o.font = f->get<std::string>();
  if (auto s = r.find("fontsize"); s != r.end() && s->is_number()) o.size = s->get<double>();
  o.textColor = labelOptionsFromRecord(json{{"color", r.value("color", json())}}).color;
  const json align = r.value("halign", json());
  // Only 0 and 1 are told apart; any other value, a missing one included, aligns right.
  o.align = align == 0 ? "left" : align == 1 ? "center" : "right";
  // These flags need a JSON true; a number 1 does not switch them on.
  o.focusKeyboard = r.value("focusKeyboard", json()) == true;
  o.isSecure = r.value("isSecure", json()) == true;
  o.isMultiLine = r.value("isMultiLine", json()) == true;
  if (auto t = r.find("inputType"); t != r.end() && t->is_string()) o.inputType = t->get<std::string>();
  n->field = newText(o);
  n->insert(n->field);
  return n;
}

void applyKindSize(TuiNode& node, const json& r, const std::string& imagePath) {
  const double W = node.tui_content_width, H = node.tui_content_height;
  if (auto* rect = dynamic_cast<TuiRect*>(&node)) {
    rect->bg->setSize(W, H);
    return;
  }
  if (auto* sv = dynamic_cast<TuiScrollView*>(&node)) {
    // The view covers the box, which lies above and right of the origin.
    sv->view->setViewSize(W, H);
    sv->view->setScrollSize(W, H);
    sv->view->x = 0;
    sv->view->y = -H;
    return;
  }
  if (auto* b = dynamic_cast<TuiButton*>(&node)) {
    // Without a boxsize in the record the button keeps the size it already has.
    if (b->button && r.contains("boxsize")) b->button->setSize(W, H);
    return;
  }
  auto* s9 = dynamic_cast<TuiScale9*>(&node);
  if (!s9) return;
  // Pixel numbers of the image: whole, and no larger than a texture can be.
  constexpr qm::IntRange kPixels{0, 16384};
  const json imageSize = r.value("imagesize", json());
  std::string why;
  // An absent image size leaves the reason empty, so the node stays without pieces and nothing is
  // logged.
  if (!tui::readPair(imageSize, &why)) {
    reportField(node, "imagesize", why);
    return;
  }
  const auto iw = qm::checkedInt(imageSize[0], kPixels, &why);
  // The height is checked only once the width has passed, so the reason belongs to the first bad
  // value.
  const auto ih = iw ? qm::checkedInt(imageSize[1], kPixels, &why) : std::nullopt;
  if (!ih) {
    reportField(node, "imagesize", why + " (" + imageSize.dump() + ")");
    return;
  }
  // Absent and null insets give 0 silently, bad ones give 0 with a log line. Either way
  // resolveInsets then turns the 0 into a third of the image.
  auto num = [&](const char* k) -> double {
    auto it = r.find(k);
    if (it == r.end() || it->is_null()) return 0;
    std::string bad;
    if (auto n = qm::checkedInt(*it, kPixels, &bad)) return *n;
    reportField(node, k, bad + " (" + it->dump() + ")");
    return 0;
  };
  tui::SliceInsets insets{num("insetleft"), num("insetright"), num("insettop"),
                          num("insetbottom")};
  const auto used = tui::resolveInsets(insets, *iw, *ih);
  // Checked on the resolved insets, since a default third can overflow too: on an image 90 wide,
  // left 70 and right 0 make 70 + 30. All four are then reset to 0, so each side takes its third.
  if (used.left + used.right > *iw || used.top + used.bottom > *ih) {
    reportField(node, "insets", "wider than the image; a third of it is cut on each side");
    insets = {};
  }
  const auto pieces = tui::nineSlice(*iw, *ih, insets, {W, H}, node.tui_anchor);
  std::vector<qm::SheetFrame> frames;
  for (const auto& p : pieces) {
    frames.push_back({static_cast<int>(p.fx), static_cast<int>(p.fy), static_cast<int>(p.fw),
                      static_cast<int>(p.fh)});
  }
  auto sheet = qm::ImageSheet::create(imagePath, frames);
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Sheet frames count from 1, the pieces from 0. Without a sheet the nine images are still
    // made, sized and placed, but with no texture.
    auto img = sheet ? qm::Image::create(sheet, static_cast<int>(i) + 1)
                     : qm::Image::create(qm::TexturePtr());
    img->setSize(pieces[i].w, pieces[i].h);
    img->x = pieces[i].cx;
    img->y = pieces[i].cy;
    s9->pieces[i] = img;
    s9->insert(img);
  }
}
