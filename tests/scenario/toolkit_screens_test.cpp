// A test-only screen built from the toolkit over the real game start-up: a progress bar, a list
// of 50 rows, a dialog opened with an effect and a message box, driven by taps and drags.
#include <gtest/gtest.h>

#include "toolkit/layout_dialog.h"
#include "toolkit/mgr_msgbox.h"
#include "toolkit/obj_customlist.h"
#include "toolkit/obj_progressbar.h"
#include "toolkit/toolkit_setup.h"
#include "platform/core/engine.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// What the callbacks of the scene, the list and the message box have reported, for the test to
// compare.
struct Seen {
  std::vector<int> rows;
  std::vector<json> overlayEnded;
  int oks = 0, cancels = 0;
};
// Lives as long as the process, so the test empties it before it starts the app.
Seen seen;

// The "{1}/{2}" label turns into "3/10" once the bar gets its progress. pnlList is an empty group
// that onCreate fills with the list.
const char* kScreen = R"({"type": "group", "id": "root", "contentsize": [100, 100, 1], "children": [
  {"type": "button", "id": "btnPopup", "pos": [160, 80, 1],
   "imagedefault": ["", "images/ui/btn_blue_m.png"]},
  {"type": "button", "id": "btnMsg", "pos": [480, 80, 1],
   "imagedefault": ["", "images/ui/btn_gold_m.png"]},
  {"type": "group", "id": "pnlBar", "pos": [320, 160, 1], "children": [
    {"type": "sprite", "id": "sprProgressBG", "image": "images/ui/bar_bg.png", "anchor": [0.5, 0.5]},
    {"type": "sprite", "id": "sprProgressBar", "image": "images/ui/bar_fill_green.png", "anchor": [0.5, 0.5]},
    {"type": "sprite", "id": "sprProgressFrame", "image": "images/ui/bar_frame.png", "anchor": [0.5, 0.5]},
    {"type": "label", "id": "lblProgress", "text": "{1}/{2}", "anchor": [0.5, 0.5], "pos": [0, -30, 1]}]},
  {"type": "group", "id": "pnlList", "pos": [320, 700, 1]}]})";

// Template of one list row, parsed anew for each row; the caption is set afterwards from the row's
// data.
const char* kRow = R"({"type": "group", "id": "root", "contentsize": [300, 80, 0], "children": [
  {"type": "button", "id": "btnRow", "pos": [50, 50, 4], "imagedefault": ["", "images/ui/btn_grey_l.png"],
   "children": [{"type": "label", "id": "lblCaption", "pos": [50, 50, 4], "anchor": [0.5, 0.5]}]}]})";

// The screen under test. Its members are public because the test reads the bar, the list and the
// buttons directly.
class scn_toolkit_test final : public qm::Scene {
 public:
  // The layout has to be loaded first: the bar is built on its pnlBar node and the list is put
  // into its pnlList node.
  void onCreate(const qm::SceneEvent&) override {
    tui = mgr_tui::instance().loadRecord(json::parse(kScreen), "scn_toolkit_test",
                                         [this](const TuiEvent& e) { return onTUIEvent(e); });
    view().insert(tui);
    bar = std::make_unique<ProgressBar>(tui->node("pnlBar"));
    bar->setProgress(3, 10);
    list = CustomList::create(
        {.rect = {0, 0, 320, 600},
         .onItemCreate = [](CustomList& l, int index, const json& d) {
           auto row = std::make_shared<ListRow>();
           // The row owns its layout and the layout keeps the event handler, so a shared pointer
           // to the row inside that handler would form a cycle and the row would never be freed.
           // The handler therefore holds weak pointers and locks them for the length of one event.
           std::weak_ptr<ListRow> weakRow = row;
           std::weak_ptr<qm::DisplayObject> weakList = l.ptr();
           row->tui = mgr_tui::instance().loadRecord(
               json::parse(kRow), "item_test", [weakRow, weakList](const TuiEvent& e) {
                 auto r = weakRow.lock();
                 auto ll = std::dynamic_pointer_cast<CustomList>(weakList.lock());
                 // With the row or the list already gone the event counts as handled and goes no
                 // further.
                 return r && ll ? ll->onRowEvent(*r, e) : true;
               });
           // Shifts the layout left by half of the template's width of 300.
           row->tui->x = -150;
           row->tui->label("lblCaption")->setText(d.get<std::string>());
           row->insert(row->tui);
           // Equals the height in the template's contentsize; change the two together.
           row->fixHeight = 80;
           // The list calls this creator for an added entry and gets a row it can keep, with the
           // caption already set.
           return row;
         },
         .onItemEvent = [](CustomList&, int index, const TuiEvent&) { seen.rows.push_back(index); }});
    // Captions count from 1, as do the indices that onItemEvent records, so "row 7" is reported as
    // 7.
    for (int i = 1; i <= 50; ++i) list->add("row " + std::to_string(i));
    tui->node("pnlList")->insert(list);
  }
  // The list is shut down while the layout that contains it is still in place; only then is the
  // layout removed.
  void onDestroy(const qm::SceneEvent&) override {
    list->uninit();
    tui->tui_removeSelf();
  }
  // Claims any event that converts to an overlay event, but records just those named
  // "overlayEnded", with the parameters the dialog passed when it was hidden.
  bool onEvent(const qm::SceneEvent& e) override {
    auto o = OverlayEvent::from(e);
    if (o && o->name == "overlayEnded") seen.overlayEnded.push_back({{"sceneName", o->sceneName}, {"params", o->params}});
    return static_cast<bool>(o);
  }
  // Acts on the "ended" phase alone, so the earlier phases of a touch do not open anything.
  bool onTUIEvent(const TuiEvent& e) {
    if (e.phase != "ended") return true;
    if (e.id() == "btnPopup") mgr_popup::instance().show("pop_toolkit_test", dialogOptions("fromTop"));
    if (e.id() == "btnMsg") {
      // The comparison in onOk is false for any count reached here, so the handler counts the
      // press and returns false.
      mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = "Sure?",
                                                     .onOk = [] { return ++seen.oks < 0; },
                                                     .onCancel = [] { ++seen.cancels; }});
    }
    return true;
  }
  TuiNodePtr tui;
  std::unique_ptr<ProgressBar> bar;
  std::shared_ptr<CustomList> list;
};

// A dialog with one button, which closes it and hands back a result.
class pop_toolkit_test final : public DlgScene {
 public:
  void onCreate(const json&) override {
    tui = mgr_tui::instance().loadRecord(
        json::parse(R"({"type": "group", "id": "root", "contentsize": [100, 100, 1], "children": [
          {"type": "button", "id": "btnClose", "pos": [320, 480, 1],
           "imagedefault": ["", "images/ui/btn_red_m.png"]}]})"),
        "pop_toolkit_test", [this](const TuiEvent& e) {
          // These params are what the scene later finds in its "overlayEnded" event: {"picked":
          // 7}.
          if (e.phase == "ended" && e.id() == "btnClose") mgr_popup::instance().hide(*this, {.params = {{"picked", 7}}, .effect = "fade"});
          return true;
        });
    view->insert(tui);
  }
  void onDestroy() override { tui->tui_removeSelf(); }
  TuiNodePtr tui;
};

// Taps the middle of the object's current bounds, so it follows a row that has scrolled. The three
// frames let the touch be handled before the caller checks anything.
void tapOn(qm::Engine& engine, const qm::DisplayObject& o) {
  const auto c = o.contentBounds().centre();
  engine.tap(c.x, c.y);
  engine.step(3);
}

TEST(ToolkitScreens, PopupListBarAndMessageBoxWorkTogether) {
  seen = {};
  App::Options appOptions;
  addToolkitManagers(appOptions);
  TestApp app({.firstScene = "scn_toolkit_test", .app = appOptions,
               .before = [](qm::Engine& engine, const TempDir&) {
                 // Scene and dialog are found by name, so both names are registered in this hook,
                 // ahead of their first use.
                 engine.scenes().registerScene("scn_toolkit_test",
                                               [] { return std::make_unique<scn_toolkit_test>(); });
                 registerDialog("pop_toolkit_test", [] { return std::make_shared<pop_toolkit_test>(); });
               }});
  auto& engine = app.engine();
  engine.step(2);
  auto* scene = dynamic_cast<scn_toolkit_test*>(engine.scenes().currentScene());
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->tui->label("lblProgress")->getText(), "3/10");
  EXPECT_DOUBLE_EQ(scene->bar->bar->xScale, 0.3);

  // The dialog opens with its effect and hands its result to the scene.
  tapOn(engine, *scene->tui->button("btnPopup")->button);
  // Gives the "fromTop" effect time to finish, so that btnClose is at rest when its bounds are
  // read.
  engine.step(25);
  auto dlg = std::dynamic_pointer_cast<pop_toolkit_test>(mgr_popup::instance().dialog("pop_toolkit_test"));
  ASSERT_TRUE(dlg);
  tapOn(engine, *dlg->tui->button("btnClose")->button);
  engine.step(30);
  ASSERT_EQ(seen.overlayEnded.size(), 1u);
  EXPECT_EQ(seen.overlayEnded[0], (json{{"sceneName", "pop_toolkit_test"}, {"params", {{"picked", 7}}}}));
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());

  // The list scrolls under a drag and reports the row tapped afterwards.
  const auto start = scene->list->scrollView->contentPosition().y;
  // Moves the finger 300 units in 12 steps; the 60 frames after it let the list come to rest. The
  // check asks for more than 200, which leaves room for a part of the drag that does not scroll.
  engine.drag(320, 800, 320, 500, 12);
  engine.step(60);
  const double moved = start - scene->list->scrollView->contentPosition().y;
  EXPECT_GT(moved, 200);
  // The drag began and ended over the list, yet it must not count as a tap on a row.
  EXPECT_TRUE(seen.rows.empty());
  int visible = 0;
  for (int i = 1; i <= 50; ++i) {
    const auto b = scene->list->layerItems[i - 1]->contentBounds();
    // Takes the first row that lies wholly between 420 and 980, so that its centre can be tapped
    // and is not cut off at an edge of the list.
    if (b.yMin > 420 && b.yMax < 980) {
      visible = i;
      break;
    }
  }
  // A 0 would mean that no row fits the window, and 1 to 3 that the list hardly moved.
  ASSERT_GT(visible, 3);
  tapOn(engine, *scene->list->layerItems[visible - 1]->tui->button("btnRow")->button);
  EXPECT_EQ(seen.rows, std::vector<int>{visible});

  // The message box: taps during its fade-in do nothing, OK fires once.
  tapOn(engine, *scene->tui->button("btnMsg")->button);
  ASSERT_EQ(mgr_msgbox::instance().boxes().size(), 1u);
  auto box = mgr_msgbox::instance().boxes().front();
  // Held as a shared pointer, so the button object still exists for the second tap even if the
  // first one has closed the box.
  auto ok = std::dynamic_pointer_cast<TuiButton>(box->okNode);
  engine.step(20);
  tapOn(engine, *ok->button);
  // Comes three frames after the first tap and must not raise the count to 2.
  tapOn(engine, *ok->button);
  engine.step(20);
  EXPECT_EQ(seen.oks, 1);
  EXPECT_EQ(seen.cancels, 0);
  EXPECT_TRUE(mgr_msgbox::instance().boxes().empty());

  const auto shot = app.dir().path() / "toolkit.png";
  ASSERT_TRUE(engine.saveScreen(shot.string()));
  EXPECT_GT(std::filesystem::file_size(shot), 1000u);
}

}  // namespace
