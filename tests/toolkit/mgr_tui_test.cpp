/*
 * Loads small layouts from memory and checks the node trees the loader builds: placement, sizes,
 * images, label texts, nesting, errors and touch events. Positions in a layout are turned into
 * coordinates whose y grows downward, so a place above a box's bottom-left origin has a negative
 * y. The later fixtures use the real resources for bitmap fonts and tips. Most tests load a tree,
 * find nodes by id and compare their fields; those about touches also insert the tree into the
 * stage and step the engine.
 */
#include "toolkit/mgr_tui.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/log.h"
#include "support/bad_numbers.h"
#include "support/temp_dir.h"
#include "support/tui_fixture.h"
#include "toolkit/tui_button.h"
#include "toolkit/tui_kinds.h"
#include "toolkit/tui_layout.h"
#include "toolkit/tui_widgets.h"

using nlohmann::json;

namespace {

class MgrTui : public qm::test::TuiFixture {
 protected:
  // The node's origin in content units.
  static qm::Point origin(const qm::DisplayObject& o) { return o.localToContent({0, 0}); }
};

// The position is kept as JSON text so that it can also serve as the message of a failing check.
struct WorkedCase {
  const char* pos;
  double x, y;  // in the parent's coordinates
};

// The worked placements: a parent box of 600 x 800 with reference point (0, 1).
TEST_F(MgrTui, WorkedPlacementsOnTheBuiltTree) {
  // In the 600 x 800 box, mode 1 counts down from the top: 100 gives -(800 - 100) = -700. Mode 3
  // counts from the right: 600 - 20 = 580. Mode 4 takes percentages: 50 and 50 give 300 and -400.
  // Without a third element the result is that of mode 1.
  const WorkedCase cases[] = {{"[0, 0, 0]", 0, 0},       {"[20, 100, 0]", 20, -100},
                              {"[20, 100, 1]", 20, -700}, {"[50, 50, 4]", 300, -400},
                              {"[20, 100, 3]", 580, -100}, {"[20, 100]", 20, -700},
                              {"null", 0, 0}};
  json children = json::array();
  for (size_t i = 0; i < std::size(cases); ++i) {
    json c = {{"type", "group"}, {"id", "c" + std::to_string(i)}};
    json pos = json::parse(cases[i].pos);
    // The "null" case leaves the field out of the record altogether, which puts the node on the
    // parent's origin.
    if (!pos.is_null()) c["pos"] = pos;
    children.push_back(c);
  }
  layouts["box.tui"] = {{"type", "group"},         {"id", "root"},
                        {"pos", {0, 0, 0}},       {"contentsize", {600, 800, 0}},
                        {"children", children}};
  auto root = load("box.tui");
  ASSERT_TRUE(root);
  // A root's pos is the top-left corner of its box: the origin is the bottom-left corner.
  EXPECT_EQ(root->x, 0);
  EXPECT_EQ(root->y, 800);
  for (size_t i = 0; i < std::size(cases); ++i) {
    auto n = root->node("c" + std::to_string(i));
    ASSERT_TRUE(n);
    EXPECT_DOUBLE_EQ(n->x, cases[i].x) << cases[i].pos;
    EXPECT_DOUBLE_EQ(n->y, cases[i].y) << cases[i].pos;
    // orgX and orgY keep the place the layout gave the node.
    EXPECT_EQ(n->orgX, n->x);
    EXPECT_EQ(n->orgY, n->y);
  }
  // Mode 0 counts upward from the parent's bottom edge on the screen too.
  EXPECT_DOUBLE_EQ(origin(*root->node("c1")).y, 700);
}

TEST_F(MgrTui, ButtonChildrenCountFromTheButtonsCentre) {
  makeImage("btn.bmp", 200, 80);
  // The button is 200 x 80 with its reference point in the middle, so the child's [100, 40, 0]
  // comes out as 100 - 200 / 2 = 0 and 40 - 80 / 2 = 0.
  layouts["b.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [100, 100, 1],
    "children": [{"type": "button", "id": "btnGo", "pos": [300, 400, 0],
      "imagedefault": ["", "btn.bmp"], "contentsize": [5, 5, 0],
      "children": [{"type": "group", "id": "inner", "pos": [100, 40, 0]}]}]})");
  auto root = load("b.tui");
  ASSERT_TRUE(root);
  auto btn = root->button("btnGo");
  ASSERT_TRUE(btn);
  // The button takes its image's size whatever its contentsize says.
  EXPECT_EQ(btn->tui_content_width, 200);
  EXPECT_EQ(btn->tui_content_height, 80);
  EXPECT_EQ(root->node("inner")->x, 0);
  EXPECT_EQ(root->node("inner")->y, 0);
  EXPECT_EQ(btn->button->id, "btnGo");
}

TEST_F(MgrTui, RootSizesAndPositions) {
  // A full-screen root: its origin at (0, content height).
  layouts["full.tui"] = json::parse(R"({"type": "group", "contentsize": [100, 100, 1],
    "children": [{"type": "group", "id": "same", "contentsize": [0, 0, 2]},
                 {"type": "group", "id": "both", "boxsize": [10, 20, 0], "contentsize": [50, 50, 0]}]})");
  auto full = load("full.tui");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->tui_content_width, 640);
  EXPECT_EQ(full->tui_content_height, 960);
  EXPECT_EQ(full->y, 960);
  EXPECT_EQ(full->node("same")->tui_content_width, 640);
  EXPECT_EQ(full->node("same")->tui_content_height, 960);
  EXPECT_EQ(full->node("both")->tui_content_width, 10);
  // The root's pos mode is ignored.
  for (const char* pos : {"[10, 20, 3]", "[10, 20, 0]"}) {
    layouts["r.tui"] = {{"type", "group"}, {"pos", json::parse(pos)}, {"contentsize", {50, 30, 0}}};
    auto r = load("r.tui");
    EXPECT_EQ(r->x, 10) << pos;
    // The position counts from the top and the origin is the bottom edge, so y is 20 + 30 = 50
    // with either mode.
    EXPECT_EQ(r->y, 50) << pos;
  }
}

TEST_F(MgrTui, OnlyContainerKindsBuildChildrenAndUnknownRecordsAreSkipped) {
  // Children under a label or a rect are ignored, and a record of unknown type is left out without
  // stopping the siblings after it.
  layouts["k.tui"] = json::parse(R"({"type": "group", "contentsize": [100, 100, 1], "children": [
    {"type": "label", "id": "lbl", "children": [{"type": "group", "id": "underLabel"}]},
    {"type": "rect", "id": "box", "color": [1, 2, 3], "boxsize": [5, 5, 0],
     "children": [{"type": "group", "id": "underRect"}]},
    {"type": "wobble", "id": "odd"},
    {"type": "group", "id": ""},
    {"type": "group", "id": "after"}]})");
  auto root = load("k.tui");
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->tui_all("underLabel"));
  EXPECT_FALSE(root->tui_all("underRect"));
  EXPECT_FALSE(root->tui_all("odd"));
  EXPECT_TRUE(root->tui_all("after"));
  EXPECT_TRUE(root->tui_all("unknow"));
  // The root's record has no id, so it gets this one.
  EXPECT_EQ(root->id, "unknow");
}

TEST_F(MgrTui, SpritesTakeTheirImageSize) {
  makeImage("pic.bmp", 40, 30);
  // An image may be a plain name or a pair ending in the name. A "children" member turns the
  // sprite into a sprite group. The image's size beats contentsize, but boxsize beats the image.
  layouts["s.tui"] = json::parse(R"({"type": "group", "contentsize": [100, 100, 1], "children": [
    {"type": "sprite", "id": "plain", "image": "pic.bmp", "pos": [100, 100, 0], "anchor": [0, 0]},
    {"type": "sprite", "id": "boxed", "image": ["", "pic.bmp"], "contentsize": [300, 300, 0],
     "children": [{"type": "group", "id": "kid", "pos": [0, 0, 0]}]},
    {"type": "sprite", "id": "sized", "image": "pic.bmp", "boxsize": [80, 60, 0],
     "children": []}]})");
  auto root = load("s.tui");
  ASSERT_TRUE(root);
  auto plain = std::dynamic_pointer_cast<TuiSprite>(root->node("plain"));
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->tui_type, "sprite");
  EXPECT_EQ(plain->tui_content_width, 40);
  // Anchor [0, 0] puts the image's bottom-left corner on the origin.
  const auto b = plain->image->contentBounds();
  // The origin is at (100, 960 - 100), so the 40 x 30 image reaches from there to x 140 and up to
  // y 830.
  EXPECT_DOUBLE_EQ(b.xMin, 100);
  EXPECT_DOUBLE_EQ(b.yMax, 860);
  auto boxed = root->node("boxed");
  EXPECT_EQ(boxed->tui_type, "spritegroup");
  EXPECT_EQ(boxed->tui_content_width, 40);
  // Children of a sprite group count from its box's bottom-left corner; the box is centred.
  EXPECT_EQ(root->node("kid")->x, -20);
  EXPECT_EQ(root->node("kid")->y, 15);
  EXPECT_EQ(root->node("sized")->tui_content_width, 80);
}

TEST_F(MgrTui, LabelsAreTranslatedByTheirFullId) {
  layouts["pop_msgbox.tui"] = json::parse(R"({"type": "group", "id": "root",
    "contentsize": [100, 100, 1], "children": [
      {"type": "label", "id": "lblMsg", "text": "record"},
      {"type": "label", "id": "lblEmpty", "text": "kept"},
      {"type": "label", "id": "lblNone"},
      {"type": "label", "id": "lblBox", "boxsize": [120, 40, 1]},
      {"type": "group", "id": "panel", "children": [
        {"type": "label", "id": "lblDeep", "text": "x"},
        {"type": "labelbmf", "id": "lblBmf", "font": "f.fnt", "text": "bmf record"}]}]})");
  // A key is the layout's name without its extension, followed by the ids on the way down from the
  // root, all joined by dots.
  texts["pop_msgbox.root.lblMsg"] = "Hello {1}";
  texts["pop_msgbox.root.lblEmpty"] = "";
  texts["pop_msgbox.root.panel.lblDeep"] = "deep";
  auto root = load("pop_msgbox.tui");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->get_full_id(), "pop_msgbox.root");
  EXPECT_EQ(root->label("lblMsg")->getText(), "Hello {1}");
  // An empty translation is still a translation and replaces the record's text; only a missing one
  // falls back to it.
  EXPECT_EQ(root->label("lblEmpty")->getText(), "");
  // With neither a translation nor a text in the record, the label holds a single space.
  EXPECT_EQ(root->label("lblNone")->getText(), " ");
  EXPECT_EQ(root->label("lblDeep")->getText(), "deep");
  EXPECT_EQ(root->label("lblBmf")->getText(), "bmf record");
  // A label's boxsize is absolute even with a third element.
  EXPECT_EQ(root->label("lblBox")->tui_content_width, 120);
  // The translated text is the template of setTextParams.
  EXPECT_EQ(root->label("lblMsg")->setTextParams({"Ann"}), "Hello Ann");
  root->label("lblMsg")->setText("other");
  // setText changes what is shown but not the template, so the parameters go into "Hello {1}"
  // again and not into "other".
  EXPECT_EQ(root->label("lblMsg")->setTextParams({"Bo"}), "Hello Bo");
}

TEST_F(MgrTui, NestedLayoutsKeyFromTheirOwnRoot) {
  // The nested root's id decides the key. One named "root" starts the path anew; any other, such
  // as "top" below, continues the path of the outer layout. The name in front is that of the
  // nested layout in both cases.
  layouts["inner.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [200, 50, 0],
    "children": [{"type": "label", "id": "lblIn"}]})");
  layouts["inner2.tui"] = json::parse(R"({"type": "group", "id": "top", "contentsize": [20, 10, 0],
    "children": [{"type": "label", "id": "lblIn"}]})");
  layouts["outer.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [100, 100, 1],
    "children": [{"type": "group", "id": "g", "children": [
      {"type": "tui", "id": "slot", "tui": "inner.tui", "pos": [10, 10, 0], "contentsize": [1, 1, 0]},
      {"type": "tui", "id": "slot2", "tui": "inner2.tui"}]}]})");
  auto root = load("outer.tui");
  ASSERT_TRUE(root);
  auto slot = root->node("slot");
  ASSERT_TRUE(slot);
  // Without a boxsize the "tui" node takes the nested root's contentsize.
  EXPECT_EQ(slot->tui_content_width, 200);
  EXPECT_EQ(slot->tui_content_height, 50);
  EXPECT_EQ(slot->label("lblIn")->get_full_id(), "inner.root.lblIn");
  // The path runs from the nearest node called "root", here the outer one, through g, slot2 and
  // top.
  EXPECT_EQ(root->node("slot2")->label("lblIn")->get_full_id(), "inner2.root.g.slot2.top.lblIn");
}

TEST_F(MgrTui, UnreadableAndSelfNestingLayoutsFailSoftly) {
  // A failure at the top level gives no tree, and lastError names the layout.
  EXPECT_FALSE(load("missing.tui"));
  EXPECT_NE(tui.lastError.find("missing.tui"), std::string::npos);
  layouts["notobj.tui"] = json::array({1, 2});
  EXPECT_FALSE(load("notobj.tui"));
  layouts["badroot.tui"] = {{"type", "wobble"}};
  EXPECT_FALSE(load("badroot.tui"));

  // A nested layout that cannot be read does not fail the outer one: "gone" stays as a node, and
  // the sibling after it is built.
  layouts["a.tui"] = json::parse(R"({"type": "group", "contentsize": [10, 10, 0], "children": [
    {"type": "tui", "id": "b", "tui": "b.tui"}, {"type": "tui", "id": "gone", "tui": "nope.tui"},
    {"type": "group", "id": "sibling"}]})");
  layouts["b.tui"] = json::parse(R"({"type": "group", "id": "broot", "contentsize": [10, 10, 0],
    "children": [{"type": "tui", "id": "again", "tui": "a.tui"}]})");
  auto a = load("a.tui");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->tui_all("broot"));
  EXPECT_TRUE(a->tui_all("again"));
  EXPECT_TRUE(a->tui_all("sibling"));
  EXPECT_TRUE(a->tui_all("gone"));
  // The cycle stops at the first repeat: a -> b -> (a refused).
  EXPECT_EQ(a->node("again")->numChildren(), 0);

  // A record nested far beyond any screen's depth is cut, not a stack overflow.
  json deep = {{"type", "group"}, {"id", "leaf"}};
  // Wraps the leaf in 200 groups. The loader gives up part of the way down but still returns the
  // upper part of the tree.
  for (int i = 0; i < 200; ++i) deep = {{"type", "group"}, {"children", json::array({deep})}};
  layouts["deep.tui"] = deep;
  auto d = load("deep.tui");
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->tui_all("leaf"));
}

TEST_F(MgrTui, LookupIsPreOrderAndRemovalTakesEverything) {
  layouts["dup.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [10, 10, 0],
    "children": [
      {"type": "group", "id": "first", "children": [{"type": "group", "id": "twin", "alpha": 0.3}]},
      {"type": "group", "id": "twin", "alpha": 0.6}]})");
  auto root = load("dup.tui");
  ASSERT_TRUE(root);
  // The twin inside "first" is met before the one beside it, because a node's children are
  // searched before its next sibling.
  EXPECT_DOUBLE_EQ(root->tui_all("twin")->alpha, 0.3);
  // Objects inserted by code are found and removed with the tree.
  auto extra = qm::Group::create(*root->node("first"));
  extra->id = "byCode";
  EXPECT_EQ(root->tui_all("byCode"), extra);
  engine.stage().insert(root);
  // Detaches the root and also takes the tree apart below it; the pointers held here keep both
  // objects readable for the checks.
  root->tui_removeSelf();
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(extra->parent(), nullptr);
  EXPECT_EQ(root->numChildren(), 0);
}

TEST_F(MgrTui, LookAppliesAfterPlacement) {
  layouts["look.tui"] = json::parse(R"({"type": "group", "contentsize": [100, 100, 0], "children": [
    {"type": "group", "id": "g", "pos": [10, 10, 1], "scale": [2, 3], "flip": [true, false],
     "rotation": 45, "alpha": 0.5, "blendmode": "add"}]})");
  auto g = load("look.tui")->node("g");
  // The flip is applied as the sign of the scale, so 2 turns into -2 while the unflipped axis
  // keeps its 3.
  EXPECT_EQ(g->xScale, -2);
  EXPECT_EQ(g->yScale, 3);
  EXPECT_EQ(g->rotation, 45);
  EXPECT_EQ(g->alpha, 0.5);
  EXPECT_EQ(g->blendMode, qm::BlendMode::Add);
  EXPECT_EQ(g->orgX, 10);
  // Placed at -(100 - 10) in the 100 x 100 parent, untouched by scale, flip or rotation.
  EXPECT_EQ(g->orgY, -90);
}

TEST_F(MgrTui, NineSlicePiecesFillTheBoxAroundTheAnchor) {
  makeImage("panel.bmp", 30, 30);
  // Anchor [0, 0] puts the box's bottom-left corner on the origin at (100, 860). With all insets 0
  // the corner pieces are still 10 wide, which leaves 200 - 10 - 10 = 180 for the centre.
  layouts["p.tui"] = json::parse(R"({"type": "group", "contentsize": [100, 100, 1], "children": [
    {"type": "scale9sprite", "id": "panel", "image": [0, "panel.bmp"], "imagesize": [30, 30],
     "insetleft": 0, "insetright": 0, "insettop": 0, "insetbottom": 0,
     "pos": [100, 100, 0], "anchor": [0, 0], "boxsize": [200, 100, 0]}]})");
  auto root = load("p.tui");  // kept: the pieces' places count from it
  auto panel = std::dynamic_pointer_cast<TuiScale9>(root->node("panel"));
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->obj_cc());
  // The whole box: x 100..300, y 760..860 on the screen (bottom-left corner on the origin).
  qm::Bounds all = qm::Bounds::none();
  for (const auto& p : panel->pieces) all.unite(p->contentBounds());
  EXPECT_NEAR(all.xMin, 100, 1e-9);
  EXPECT_NEAR(all.xMax, 300, 1e-9);
  EXPECT_NEAR(all.yMin, 760, 1e-9);
  EXPECT_NEAR(all.yMax, 860, 1e-9);
  EXPECT_EQ(panel->obj_cc()->width(), 180);
  EXPECT_EQ(panel->obj_tl()->width(), 10);
}

// Layout numbers that no int or screen holds: each is the loader's error, naming the layout, the
// node and the field, and the node is still built with a sound value in its place.
TEST_F(MgrTui, NumbersThatNoIntHoldsAreTheLoadersError) {
  // One faulty record and the part of the log line that must name the node, the field and the
  // problem.
  struct Case {
    std::string fields;  // JSON members of the scale9sprite "panel"
    std::string error;
  };
  // Lengths beyond the range, fractions where whole numbers are needed, insets that add up to more
  // than the image (20 + 20 over 30) and bad modes each have a message of their own.
  std::vector<Case> cases = {
      {R"("imagesize": [1e30, 30])", "\"panel\".imagesize: length out of range"},
      {R"("imagesize": [20000, 30])", "\"panel\".imagesize: out of range 0..16384"},
      {R"("imagesize": [30.5, 30])", "\"panel\".imagesize: not a whole number"},
      {R"("imagesize": [30, 30], "insetleft": 20, "insetright": 20)", "\"panel\".insets: wider"},
      {R"("imagesize": [30, 30], "boxsize": [1e30, 100, 0])",
       "\"panel\".boxsize: length out of range"},
      {R"("imagesize": [30, 30], "boxsize": [200, 100, 1.5])",
       "\"panel\".boxsize: mode not a whole number"},
      {R"("imagesize": [30, 30], "pos": [10, 10, 1e30])", "\"panel\".pos: mode out of range"},
      {R"("imagesize": [30, 30], "pos": [-1e300, 10, 0])", "\"panel\".pos: length out of range"},
  };
  // Tries each shared bad number on one horizontal and one vertical inset; the table supplies both
  // the JSON text and the expected wording.
  for (const char* inset : {"insetleft", "insettop"})
    for (const BadNumber& b : kBadNumbers)
      cases.push_back({std::string(R"("imagesize": [30, 30], ")") + inset + "\": " + b.json,
                       std::string("\"panel\".") + inset + ": " + b.problem});
  makeImage("panel.bmp", 30, 30);
  std::string lines;
  TempDir logDir;
  // Collects the log lines in a string, so that the loader's message can be searched for; it is
  // cleared before each case.
  Logger logger({.errorprint = true}, logDir.path(), [&](std::string_view l) { lines += std::string(l) + "\n"; });
  Logger::bind(&logger);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    lines.clear();
    // The case's fields come last because some repeat "pos" or "boxsize" from this text and have
    // to override them.
    json panel = json::parse(R"({"type": "scale9sprite", "id": "panel", "image": [0, "panel.bmp"],
        "pos": [10, 10, 0], "boxsize": [200, 100, 0], )" +
                             c.fields + "}");
    layouts["p.tui"] = {{"type", "group"}, {"contentsize", {100, 100, 1}}, {"children", {panel}}};
    auto root = load("p.tui");
    ASSERT_TRUE(root);
    EXPECT_NE(lines.find(std::string("layout \"p\": ") + c.error), std::string::npos) << lines;
    ASSERT_TRUE(root->node("panel")) << "the node is built all the same";
    const auto* s9 = dynamic_cast<const TuiScale9*>(root->node("panel").get());
    ASSERT_TRUE(s9);
    // A piece may be missing; those that exist must have a width within the limit, whatever number
    // the record held.
    for (const auto& piece : s9->pieces)
      if (piece) EXPECT_LE(std::fabs(piece->width()), tui::kMaxLength);
  }
  // The logger is local to this test, so it is unbound before it goes out of scope.
  Logger::bind(nullptr);
}

TEST_F(MgrTui, HandlersHearButtonsAndTouchableNodes) {
  makeImage("btn.bmp", 100, 60);
  layouts["h.tui"] = json::parse(R"({"type": "group", "id": "root", "contentsize": [100, 100, 1],
    "children": [
      {"type": "rect", "id": "pad", "touchable": true, "color": [9, 9, 9], "pos": [0, 0, 0],
       "boxsize": [200, 200, 0]},
      {"type": "button", "id": "btnGo", "imagedefault": ["", "btn.bmp"], "pos": [320, 480, 1]}]})");
  std::vector<std::string> heard;
  auto root = load("h.tui", [&](const TuiEvent& e) {
    // An event with an empty phase is a tap; the others carry the phase of the touch.
    heard.push_back(e.id() + ":" + (e.phase.empty() ? "tap" : e.phase));
    if (e.id() == "btnGo") {
      EXPECT_EQ(e.holder(), e.node->parent());
      EXPECT_EQ(e.node->id, "btnGo");
    }
    return true;
  });
  engine.stage().insert(root);
  engine.tap(320, 480);
  engine.step(3);
  // A button reports the two phases only, while the touchable rect below adds a tap event after
  // them.
  EXPECT_EQ(heard, (std::vector<std::string>{"btnGo:began", "btnGo:ended"}));
  heard.clear();
  // The rect's fill spreads right and up from its origin at (0, 960).
  engine.tap(50, 900);
  engine.step(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"pad:began", "pad:ended", "pad:tap"}));
  heard.clear();
  // A disabled button reports nothing; a layout without handler builds and ignores touches.
  root->button("btnGo")->setEnabled(false);
  engine.tap(320, 480);
  engine.step(3);
  EXPECT_TRUE(heard.empty());
  auto quiet = load("h.tui");
  ASSERT_TRUE(quiet);
}

}  // namespace

namespace {

// Needs the real resource tree for the font the labels name.
class BmfLabels : public qm::test::RealResFixture {};

TEST_F(BmfLabels, TextSitsByItsAnchorAndTheFontRegistersOnce) {
  const auto record = json::parse(R"({"type": "group", "contentsize": [100, 100, 1], "children": [
    {"type": "labelbmf", "id": "lblLeft", "font": "fonts/white.fnt", "text": "AB12",
     "pos": [100, 100, 0], "anchor": [0, 0]},
    {"type": "labelbmf", "id": "lblMid", "font": "fonts/white.fnt", "text": "77",
     "pos": [300, 300, 0], "anchor": [0.5, 0.5]}]})");
  // Builds from a record in hand instead of reading a file; the second argument takes the place of
  // the layout's name.
  auto root = tui.loadRecord(record, "bmf");
  engine.stage().insert(root);
  auto left = std::dynamic_pointer_cast<TuiBmfLabel>(root->node("lblLeft"));
  ASSERT_TRUE(left && left->bmfText);
  ASSERT_GT(left->bmfText->width(), 0);
  EXPECT_EQ(left->getText(), "AB12");
  // Anchor [0, 0]: the text's bottom-left corner on the node's origin (100, 860), also after a
  // change of text.
  left->setText("A much longer text");
  // The text object is placed by its centre, so the offset is half its size and has to be worked
  // out again when a longer text changes the width.
  EXPECT_DOUBLE_EQ(left->bmfText->x, left->bmfText->width() / 2);
  EXPECT_DOUBLE_EQ(left->bmfText->y, -left->bmfText->height() / 2);
  auto mid = std::dynamic_pointer_cast<TuiBmfLabel>(root->node("lblMid"));
  // With the anchor in the middle there is no offset.
  EXPECT_EQ(mid->bmfText->x, 0);
  EXPECT_EQ(mid->bmfText->y, 0);
  // A second layout with the same font uses the registered charset.
  auto again = tui.loadRecord(record, "bmf2");
  EXPECT_GT(std::dynamic_pointer_cast<TuiBmfLabel>(again->node("lblMid"))->bmfText->width(), 0);
  // "77" has no placeholder, so the parameter changes nothing.
  EXPECT_EQ(mid->setTextParams({5}), "77");
}

}  // namespace

namespace {

class Tips : public qm::test::RealResFixture {};

TEST_F(Tips, ATipFadesOutAndRemovesItself) {
  auto tip = tui.showTip("Saved");
  EXPECT_EQ(tip->parent(), &engine.overlayLayer());
  EXPECT_EQ(tip->x, 320);
  ms(700);
  EXPECT_GT(tip->alpha, 0.1);
  EXPECT_LT(tip->alpha, 0.9);
  ms(900);
  EXPECT_EQ(tip->parent(), nullptr);
}

}  // namespace
