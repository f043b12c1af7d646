/*
 * Builds a tree of display nodes from a decoded JSON layout. The two load functions put the
 * caller's handler and a stack of file names into a Context and hand the root record to build,
 * which creates a node through makeKind, lays it out against its parent and then recurses into
 * children, nested layouts and scroll content. The record is passed by mutable reference and
 * doubles as a scratchpad: makeKind writes measured sizes and nested layouts into it, and the
 * later steps read them, so that order matters. Files and images come from the hooks first, then
 * the bound resource manager, then the resource tree.
 */
#include "toolkit/mgr_tui.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "toolkit/tui_button.h"
#include "toolkit/tui_kinds.h"
#include "toolkit/tui_widgets.h"
#include "platform/core/engine.h"
#include "core/log.h"
#include "platform/display/image_sheet.h"
#include "platform/files/files.h"
#include "platform/json/json.h"

using nlohmann::json;

namespace {

// Deeper trees than this are refused: no screen needs them, and a broken file must not be able
// to exhaust the stack.
constexpr int kMaxDepth = 64;

// Record types that build accepts before it calls makeKind, so a new kind needs an entry here and
// a branch there. "spritegroup" is absent because makeKind assigns it itself, to a sprite with a
// children array.
const std::vector<std::string> kKinds = {"group", "sprite",   "scale9sprite", "rect",
                                         "button", "label",   "labelbmf",     "inputtext",
                                         "tui",   "scrollview"};

// Tests the tui_type set by makeKind, not the record's type: a plain "sprite" gives false, its
// grouped form "spritegroup" true. Box kinds take their size from the record in updateLayout.
bool isBoxKind(const std::string& t) {
  return t == "group" || t == "spritegroup" || t == "scale9sprite" || t == "rect" ||
         t == "button" || t == "labelbmf" || t == "tui" || t == "scrollview";
}

// A missing key and a value that is not a string both give `def`, so a number under "id" reads as
// "" instead of throwing.
std::string textField(const json& r, const char* key, const std::string& def = {}) {
  auto it = r.find(key);
  return it != r.end() && it->is_string() ? it->get<std::string>() : def;
}

// The second element of an [ignored, path] pair, or the value itself when it is a text.
std::string secondPath(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_array() && v.size() >= 2 && v[1].is_string()) return v[1].get<std::string>();
  return {};
}

// Without an engine the screen counts as 640 x 960, so layouts can still be measured.
tui::Vec2 screenSize() {
  if (!qm::Engine::exists()) return {640, 960};
  const auto s = qm::Engine::current().contentSize();
  return {static_cast<double>(s.width), static_cast<double>(s.height)};
}

// A root is measured against the screen. A parent without a layout size, such as an inputtext
// node, counts with its display size.
tui::Vec2 parentSize(const TuiNodePtr& parent) {
  if (!parent) return screenSize();
  if (parent->hasLayoutSize) return parent->layoutSize();
  return {parent->width(), parent->height()};
}

}  // namespace

// State of one load, shared by reference through the whole recursion. `files` works as a stack:
// makeKind searches it to stop a layout from nesting itself.
struct mgr_tui::Context {
  TuiHandler handler;
  std::vector<std::string> files;  // layouts being built, outermost first
};

mgr_tui::mgr_tui() = default;

std::string mgr_tui::layoutName(const std::string& fileName) {
  // "ui/main.tui" gives "main". Without a slash, find_last_of returns npos and npos + 1 wraps to
  // 0, which keeps the whole name. The last four characters are cut whatever they are.
  std::string base = fileName.substr(fileName.find_last_of('/') + 1);
  if (base.size() >= 4) base.resize(base.size() - 4);
  return base;
}

// The first source available decides alone: when the hook or the manager fails, the next one is
// not tried. `error` is the text that loadtui and makeKind put into their messages.
std::optional<json> mgr_tui::readLayout(const std::string& path, std::string& error) {
  if (resources.readLayout) return resources.readLayout(path, error);
  if (mgr_res::bound()) {
    json v = mgr_res::instance().readObjfromFile(path);
    if (v.is_null()) {
      error = "is missing or does not decode";
      return std::nullopt;
    }
    return v;
  }
  auto text = qm::files::read(path, qm::files::BaseDir::Resources);
  if (!text) {
    error = "cannot be read";
    return std::nullopt;
  }
  auto parsed = qm::parseJson(*text);
  if (!parsed) {
    error = parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.value);
}

qm::DisplayPtr mgr_tui::newImage(const json& ref) {
  if (resources.newImage) return resources.newImage(ref);
  std::string path = secondPath(ref);
  // True only for a non-empty first element: ["", "a.png"] is a plain image, while ["sheet", "f1"]
  // asks for a frame of a sheet.
  const bool frame =
      ref.is_array() && !ref.empty() && ref[0].is_string() && !ref[0].get<std::string>().empty();
  if (path.empty() && !frame) return nullptr;  // a record without an image asks for none
  if (mgr_res::bound()) {
    if (frame) return mgr_res::instance().newImage(ref[0].get<std::string>(), path);
    return mgr_res::instance().newImage(path);
  }
  if (frame) {
    log::error("mgr_tui: sheet frames need the resource manager: " + ref.dump());
    return nullptr;
  }
  const std::string full = fileName(path);
  // A path that does not resolve is passed on as written, so the platform call still receives the
  // name from the record.
  return qm::Image::create(full.empty() ? path : full);
}

std::string mgr_tui::fileName(const std::string& path) {
  // Most records name no image; asking the resources for "" would only be refused.
  if (path.empty()) return {};
  if (resources.fileName) return resources.fileName(path);
  if (mgr_res::bound()) {
    const auto full = mgr_res::instance().getFullPath(path);
    std::error_code ec;
    // The error_code overload keeps a file system error from throwing; the file then counts as
    // absent.
    return !full.empty() && std::filesystem::is_regular_file(full, ec) ? full.string() : "";
  }
  if (!qm::files::exists(path, qm::files::BaseDir::Resources)) return {};
  auto p = qm::files::pathFor(path, qm::files::BaseDir::Resources);
  return p ? p->string() : std::string();
}

// Runs after build has set the node's id and filename. With a null `fallback`, a label without a
// translation keeps the text it was created with; build passes the record's text for "labelbmf"
// only.
void mgr_tui::translate(TuiLabelBase& label, const std::string* fallback) {
  std::optional<std::string> text;
  const std::string key = label.get_full_id();
  // A set hook replaces the language manager entirely, even when it returns nothing for the key.
  if (resources.translate) {
    text = resources.translate(key);
  } else if (mgr_lang::bound() && mgr_lang::instance().stringExists(key)) {
    text = mgr_lang::instance().getString(key);
  }
  if (text) {
    label.setText(*text);
  } else if (fallback) {
    label.setText(*fallback);
  }
}

// `lastError` is about the root layout: a nested layout that fails is logged by makeKind, and the
// load still succeeds with `lastError` empty.
TuiNodePtr mgr_tui::loadtui(const std::string& file, TuiHandler onTUIEvent) {
  std::string error;
  auto root = readLayout(file, error);
  if (!root || !root->is_object()) {
    lastError = "layout \"" + file + "\" " + (root ? "is not an object" : error);
    log::error("mgr_tui: " + lastError);
    return nullptr;
  }
  // The file itself opens the stack, so a layout that names itself is caught at the first nesting.
  Context ctx{std::move(onTUIEvent), {file}};
  (*root)["filename"] = layoutName(file);
  lastError.clear();
  auto node = build(*root, nullptr, ctx, 0);
  if (!node) {
    lastError = "layout \"" + file + "\" has no root of a known kind";
    log::error("mgr_tui: " + lastError);
  }
  return node;
}

// Takes the record by value because build writes into it; the caller's copy stays as it was.
// Failures return nullptr without changing `lastError`.
TuiNodePtr mgr_tui::loadRecord(json root, const std::string& name, TuiHandler onTUIEvent) {
  if (!root.is_object()) return nullptr;
  // The extension is added so that a nested reference to the same layout matches: for the name
  // "box", a "tui" field of "box.tui" is refused.
  Context ctx{std::move(onTUIEvent), {name + ".tui"}};
  root["filename"] = name;
  return build(root, nullptr, ctx, 0);
}

namespace {

// Anchor, size, position and rest position of one node, against its parent's final box.
void updateLayout(TuiNode& node, const TuiNodePtr& parent, const json& record) {
  const tui::Vec2 da = tui::displayAnchor(node.tui_anchor);
  // The anchor goes to the image inside the node. A "spritegroup" is excluded here, since its
  // whole box is anchored at the centre below.
  if (auto* s = dynamic_cast<TuiSprite*>(&node); s && s->image && node.tui_type == "sprite") {
    s->image->anchorX = da.x;
    s->image->anchorY = da.y;
  }
  if (auto* l = dynamic_cast<TuiLabel*>(&node); l && l->text) {
    l->text->anchorX = da.x;
    l->text->anchorY = da.y;
  }
  if (auto* b = dynamic_cast<TuiBmfLabel*>(&node)) b->recentre();
  tui::Vec2 pos;
  if (node.isTuiGroup) {
    // "boxsize" wins over "contentsize". For grouped sprites and buttons, "contentsize" is the
    // measured size that makeKind stored, so a record's "boxsize" can still override the picture's
    // own size.
    std::optional<tui::SizeSpec> spec = tui::readSize(record.value("boxsize", json()));
    if (!spec) spec = tui::readSize(record.value("contentsize", json()));
    if (spec) {
      if (auto size = tui::sizeByMode(*spec, parentSize(parent))) {
        node.setSize(size->x, size->y);
      } else {
        log::error("mgr_tui: " + node.filename + ": \"" + node.id +
                    "\" has a size without a known mode; it stays 0 x 0");
      }
    }
    if (node.tui_type == "spritegroup" || node.tui_type == "button" || node.tui_type == "rect") {
      node.setAnchor(0.5, 0.5);
    }
    if (!parent) {
      // A root has no parent to convert its position, so setPos places it and the resulting x and
      // y are read back for the rest position stored below.
      node.setPos(node.tui_pos.x, node.tui_pos.y);
      pos = {node.x, node.y};
    } else {
      pos = parent->getChildPos(node.tui_pos);
    }
  } else if (parent) {
    pos = parent->getChildPos(node.tui_pos);
  } else {
    pos = {node.tui_pos.x, node.tui_pos.y};
  }
  node.x = pos.x;
  node.y = pos.y;
  node.orgX = pos.x;
  node.orgY = pos.y;
}

// Scale must come before flip, because flip negates the current scale: scale [2, 2] with flip
// [true, false] ends as -2 and 2. Fields that are missing or of another type leave the node's
// values alone.
void applyLook(TuiNode& node, const json& r) {
  if (auto s = tui::readPair(r.value("scale", json()))) {
    node.xScale = s->x;
    node.yScale = s->y;
  }
  if (auto it = r.find("rotation"); it != r.end() && it->is_number()) {
    node.rotation = it->get<double>();
  }
  if (auto it = r.find("flip"); it != r.end() && it->is_array() && it->size() >= 2) {
    if ((*it)[0].is_boolean() && (*it)[0].get<bool>()) node.xScale = -node.xScale;
    if ((*it)[1].is_boolean() && (*it)[1].get<bool>()) node.yScale = -node.yScale;
  }
  if (auto it = r.find("alpha"); it != r.end() && it->is_number()) node.alpha = it->get<double>();
  if (auto it = r.find("blendmode"); it != r.end() && it->is_string()) {
    node.setBlendMode(it->get<std::string>());
  }
}

// Channels run from 0 to 255 in the record and from 0 to 1 here: [255, 0, 51] becomes {1, 0, 0.2,
// 1}. A missing alpha or a channel that is not a number counts as 1; fewer than three elements
// give `def`.
qm::Color colorOf(const json& r, qm::Color def) {
  auto c = r.find("color");
  if (c == r.end() || !c->is_array() || c->size() < 3) return def;
  auto ch = [&](size_t i, float d) {
    return i < c->size() && (*c)[i].is_number() ? static_cast<float>((*c)[i].get<double>() / 255)
                                                : d;
  };
  return {ch(0, 1), ch(1, 1), ch(2, 1), ch(3, 1)};
}

}  // namespace

// Creates the bare node of a record and leaves in the record what the later steps of build need: a
// measured "contentsize" or the "__nested" layout. Position, look and children are not handled
// here.
TuiNodePtr mgr_tui::makeKind(json& r, const TuiNodePtr& parent, Context& ctx, int depth) {
  const std::string type = textField(r, "type");
  if (type == "group") {
    auto n = std::make_shared<TuiNode>();
    n->tui_type = "group";
    return n;
  }
  if (type == "sprite") {
    auto n = std::make_shared<TuiSprite>();
    n->image = newImage(r.value("image", json()));
    // An image with an empty texture stands in for one that could not be made, so the size can be
    // read below without a null check.
    if (!n->image) n->image = qm::Image::create(qm::TexturePtr());
    const bool grouped = r.contains("children") && r["children"].is_array();
    n->tui_type = grouped ? "spritegroup" : "sprite";
    // updateLayout sizes box kinds from the record, so a grouped sprite passes its measured size
    // that way: a 100 x 40 image gives [100, 40, 0]. A plain sprite is skipped there and is sized
    // directly.
    if (grouped) {
      r["contentsize"] = json::array({n->image->width(), n->image->height(), 0});
    } else {
      n->setSize(n->image->width(), n->image->height());
    }
    n->insert(n->image);
    return n;
  }
  if (type == "rect") {
    auto n = std::make_shared<TuiRect>();
    n->tui_type = "rect";
    // Starts at 0 x 0, because the node's box is known only once updateLayout has run.
    n->bg = qm::Shape::rect(0, 0);
    n->bg->setFillColor(colorOf(r, {1, 1, 1, 1}));
    n->bg->anchorX = 0;
    n->bg->anchorY = 1;
    n->insert(n->bg);
    return n;
  }
  if (type == "scale9sprite") {
    auto n = std::make_shared<TuiScale9>();
    n->tui_type = "scale9sprite";
    return n;
  }
  if (type == "button") {
    auto n = std::make_shared<TuiButton>();
    n->tui_type = "button";
    const std::string normal = fileName(secondPath(r.value("imagedefault", json())));
    std::string pressed = secondPath(r.value("imageover", json()));
    pressed = pressed.empty() ? std::string() : fileName(pressed);
    // The node owns the button and the button keeps the callback, so a strong pointer here would
    // form a cycle and the node would not be freed.
    std::weak_ptr<TuiButton> weak = n;
    auto handler = ctx.handler;
    qm::ButtonOptions bo;
    bo.id = textField(r, "id").empty() ? "unknow" : textField(r, "id");
    // A default picture that does not resolve keeps the path from the record, while a pressed
    // picture that does not resolve becomes "".
    bo.defaultFile = normal.empty() ? secondPath(r.value("imagedefault", json())) : normal;
    bo.overFile = pressed;
    bo.onEvent = [weak, handler](const qm::TouchEvent& e) {
      auto self = weak.lock();
      if (!self || !handler) return true;
      // The event carries raw pointers to the node and to `e`. `e` is valid only during this call,
      // so a handler must copy what it wants to keep.
      TuiEvent ev{qm::touchPhaseName(e.phase), e.x, e.y, e.xStart, e.yStart,
                  self->button.get(), self.get(), {}, &e};
      return handler(ev);
    };
    n->button = qm::Button::create(bo);
    r["contentsize"] = json::array({n->button->width(), n->button->height(), 0});
    n->insert(n->button);
    return n;
  }
  if (type == "label") {
    auto n = newLabel(labelOptionsFromRecord(r));
    return n;
  }
  if (type == "labelbmf") {
    return newBmfLabel(textField(r, "font"), textField(r, "text"), fileName(textField(r, "font")));
  }
  if (type == "inputtext") {
    return newInputTextNode(r);
  }
  if (type == "tui" || type == "scrollview") {
    auto n = type == "tui" ? std::make_shared<TuiNode>() : newScrollViewNode(r, ctx.handler);
    n->tui_type = type;
    if (type == "tui") {
      const std::string file = textField(r, "tui");
      // When A nests B and B nests A, the stack holds A and B as the inner A is reached, so an
      // empty node takes its place. The comparison is on the exact path text.
      if (std::find(ctx.files.begin(), ctx.files.end(), file) != ctx.files.end()) {
        log::error("mgr_tui: layout \"" + file + "\" nests itself; the nested copy is left out");
        return n;
      }
      std::string error;
      auto nested = readLayout(file, error);
      if (!nested || !nested->is_object()) {
        log::error("mgr_tui: nested layout \"" + file + "\" " +
                     (nested ? "is not an object" : error) + " (in " + ctx.files.back() + ")");
        // The empty node is still returned, so one bad nested file does not cost the rest of the
        // screen.
        return n;
      }
      (*nested)["filename"] = layoutName(file);
      // The nested layout's own content size sizes the outer node. It must be copied before the
      // move below empties `nested`.
      if (nested->contains("contentsize")) r["contentsize"] = (*nested)["contentsize"];
      // Parked in the record because the outer node has to be laid out before its content can be
      // built against it; build picks it up and erases it.
      r["__nested"] = std::move(*nested);
    }
    return n;
  }
  return nullptr;
}

// Returns nullptr for a record to be left out, and the callers then skip it. The node's layout is
// finished before any child is built, because children take their positions and relative sizes
// from the parent's final box.
TuiNodePtr mgr_tui::build(json& r, const TuiNodePtr& parent, Context& ctx, int depth) {
  // The root has depth 0, so depths 0 to 64 pass. Nested layouts and scroll content add to the
  // same count as children.
  if (depth > kMaxDepth) {
    log::error("mgr_tui: layout \"" + ctx.files.front() + "\" is nested deeper than " +
                 std::to_string(kMaxDepth) + " levels; the rest is left out");
    return nullptr;
  }
  if (!r.is_object()) return nullptr;
  const std::string type = textField(r, "type");
  if (std::find(kKinds.begin(), kKinds.end(), type) == kKinds.end()) return nullptr;
  auto node = makeKind(r, parent, ctx, depth);
  if (!node) return nullptr;

  // Assembly: fields, layout, look, touches, children.
  node->id = textField(r, "id");
  if (node->id.empty()) node->id = "unknow";
  node->filename = textField(r, "filename");
  // The script driver reports texts by the id of the text object itself.
  if (auto* l = dynamic_cast<TuiLabel*>(node.get()); l && l->text) l->text->id = node->id;
  if (auto* l = dynamic_cast<TuiBmfLabel*>(node.get()); l && l->bmfText) l->bmfText->id = node->id;
  node->parent_obj = parent;
  std::string why;
  node->tui_pos = tui::readPos(r.value("pos", json()), &why);
  // std::exchange hands over the message and empties `why`, so one field's complaint is not
  // reported again for the next field.
  reportField(*node, "pos", std::exchange(why, {}));
  node->tui_anchor = tui::readPair(r.value("anchor", json()), &why).value_or(tui::Vec2{0, 0});
  reportField(*node, "anchor", std::exchange(why, {}));
  node->tui_size = tui::readSize(r.value("boxsize", json()), &why);
  reportField(*node, "boxsize", std::exchange(why, {}));
  if (!node->tui_size) {
    node->tui_size = tui::readSize(r.value("contentsize", json()), &why);
    reportField(*node, "contentsize", std::exchange(why, {}));
  }
  node->isTuiGroup = isBoxKind(node->tui_type);
  if (node->tui_type == "inputtext") node->hasLayoutSize = false;

  updateLayout(*node, parent, r);
  applyKindSize(*node, r, fileName(secondPath(r.value("image", json()))));
  applyLook(*node, r);

  // Without a handler no listeners are added. They hold the node weakly, since the node itself
  // keeps them.
  if (r.value("touchable", false) == true && ctx.handler) {
    auto handler = ctx.handler;
    std::weak_ptr<TuiNode> weak = node;
    node->addTouchListener([weak, handler](const qm::TouchEvent& e) {
      auto self = weak.lock();
      if (!self) return false;
      TuiEvent ev{qm::touchPhaseName(e.phase), e.x, e.y, e.xStart, e.yStart,
                  self.get(), self.get(), {}, &e};
      return handler(ev);
    });
    node->addTapListener([weak, handler](const qm::TapEvent& e) {
      auto self = weak.lock();
      if (!self) return false;
      // A tap arrives with an empty phase, its start equal to its position and no touch pointer,
      // so handlers must check `touch` before using it.
      TuiEvent ev{"", e.x, e.y, e.x, e.y, self.get(), self.get(), {}, nullptr};
      return handler(ev);
    });
  }

  const std::string& t = node->tui_type;
  if ((t == "group" || t == "spritegroup" || t == "button") && r.contains("children") &&
      r["children"].is_array()) {
    for (auto& child : r["children"]) {
      if (!child.is_object()) continue;
      // Children inherit the layout's name, which therefore reaches the nodes at every depth of
      // the same file.
      child["filename"] = node->filename;
      if (auto c = build(child, node, ctx, depth + 1)) node->insert(c);
    }
  }

  if (auto* label = dynamic_cast<TuiLabelBase*>(node.get())) {
    const std::string recordText = textField(r, "text");
    translate(*label, t == "labelbmf" ? &recordText : nullptr);
  }

  if (t == "tui" && r.contains("__nested")) {
    // The name stays on the stack only while the inner tree is built, so the same file can be used
    // twice side by side.
    ctx.files.push_back(textField(r, "tui"));
    if (auto inner = build(r["__nested"], node, ctx, depth + 1)) node->insert(inner);
    ctx.files.pop_back();
    r.erase("__nested");
  }

  if (t == "scrollview") {
    // The content is built from a copy of the record as a "tui" node, which loads the file named
    // in its "tui" field. Changing the type also keeps this branch from recursing into itself.
    // Position and box size belong to the frame and are dropped from the copy.
    json inner = r;
    inner["type"] = "tui";
    inner.erase("pos");
    inner.erase("boxsize");
    if (auto content = build(inner, node, ctx, depth + 1)) {
      attachScrollContent(*node, content);
    }
  }
  return node;
}

// Needs a running engine, since the tip goes on the engine's overlay layer and fades through its
// tweens.
std::shared_ptr<qm::Group> mgr_tui::showTip(const std::string& text) {
  auto& engine = qm::Engine::current();
  auto group = qm::Group::create(engine.overlayLayer());
  const auto s = screenSize();
  group->x = s.x / 2;
  group->y = s.y / 2;
  auto box = qm::Shape::roundedRect(300, 300, 12);
  box->setFillColor({0, 0, 0, 1});
  box->alpha = 0.8;
  group->insert(box);
  LabelOptions o;
  o.text = text;
  o.fontsize = 40;
  o.width = 300;
  group->insert(newLabel(o));
  // Held weakly so that the callback does nothing when the tip is already gone before the fade
  // ends.
  std::weak_ptr<qm::Group> weak = group;
  engine.tweens().to(group, {.alpha = 0, .time = 1500, .onComplete = [weak] {
                               if (auto g = weak.lock()) g->removeSelf();
                             }});
  return group;
}
