/*
 * Joins a ConsoleSession to an on-screen keyboard and an output list. A key's touch goes to the
 * session, which reports changed lines through rowsChanged, and syncRows then brings the list in
 * step with them. The session's lines are the source and the list only mirrors them. onLayout
 * makes the list before the session, and onDestroy releases both before the base class finishes.
 */
#include "screens/pop_console.h"

#include "core/mgr_res.h"
#include "core/transitionSP.h"
#include "platform/display/text.h"
#include "platform/native/links.h"
#include "platform/native/native.h"
#include "screens/screen_nav.h"

namespace {

using json = nlohmann::json;

// Turns one line of output into a row: an object with "imagefn" becomes a picture, a string is
// shown as it is, and other JSON is shown in its dumped form. Without a resource manager, or when
// the image can't be made, the row stays empty but still takes its place, so rows and lines keep
// matching by index.
ListRowPtr makeRow(CustomList& l, const json& d) {
  auto row = std::make_shared<ListRow>();
  if (d.is_object() && d.contains("imagefn")) {
    if (mgr_res::bound()) {
      auto img = mgr_res::instance().newImage(d["imagefn"].get<std::string>());
      if (img) {
        // The list centres each row on its slot; a centred line stays wholly inside it.
        img->anchorX = 0;
        img->anchorY = 0.5;
        img->x = -l.options.rect[2] / 2 + 20;
        row->insert(img);
      }
    }
    return row;
  }
  // Rows have their origin in the middle, so the left edge is at minus half the width. At 640 wide
  // the text starts at -300 and is 600 wide, which leaves 20 on each side.
  const double width = l.options.rect[2] - 40;
  qm::TextOptions o{.text = d.is_string() ? d.get<std::string>() : d.dump(),
                    .fontSize = 20,
                    .width = width,
                    .color = {230 / 255.0, 230 / 255.0, 230 / 255.0, 1}};
  auto t = qm::Text::create(o);
  t->anchorX = 0;
  t->anchorY = 0.5;
  t->x = -l.options.rect[2] / 2 + 20;
  row->insert(t);
  return row;
}

}  // namespace

// The leading :: is needed because this member hides the free function of the same name.
void pop_console::registerDialog() {
  ::registerDialog("pop_console", [] { return std::make_shared<pop_console>(); });
}

void pop_console::onLayout(const json&) {
  if (!tui) return;
  showLowercase();
  auto output = tui->node("layerOutput");
  const double w = output ? output->tui_content_width : 640;
  const double h = output ? output->tui_content_height : 500;
  list = CustomList::create({.rect = {0, 0, w, h},
                             .onItemCreate = [](CustomList& l, int, const json& d) { return makeRow(l, d); },
                             .hideScrollBar = true});
  // The list's origin is its view's centre; the output area's origin is its bottom-left.
  list->x = w / 2;
  list->y = -h / 2;
  if (output) output->insert(list);
  ConsoleSession::Screen screen;
  // These callbacks capture the dialog itself; the dialog owns the session that holds them.
  screen.rowsChanged = [this] { syncRows(); };
  screen.startFlappy = [] {
    showDialog("pop_flappybird", {.params = json{{"console", true}}, .time = 300, .effect = "fade",
                                  .isModal = true, .bgalpha = 0.1});
  };
  screen.openUrl = [](const std::string& url) {
    if (!url.empty()) qm::native<qm::Links>().open(url);
  };
  screen.playSound = [](const std::string& name) { playSfx(name); };
  session = std::make_unique<ConsoleSession>(std::move(screen));
  // The session may already have lines from earlier in the run, so the list is filled once without
  // waiting for a change.
  syncRows();
}

void pop_console::syncRows() {
  if (!list || !session) return;
  const auto& lines = session->lines;
  // Fewer lines than rows means the history was cut, so the rows no longer match and the list is
  // built again from the start.
  if (static_cast<int>(lines.size()) < list->count()) {
    list->scrollToHead();
    list->clear();
  }
  // Rows that exist keep their place; the last one may have changed (the input line).
  if (list->count() > 0 && list->count() <= static_cast<int>(lines.size())) {
    // `last` counts from 1, as removeItem takes it, while layerItems and lines count from 0.
    const int last = list->count();
    auto& row = list->layerItems[last - 1];
    if (row->data != lines[last - 1]) {
      list->removeItem(last);
    }
  }
  for (int i = list->count(); i < static_cast<int>(lines.size()); ++i) list->add(lines[i]);
  list->scrollToTail();
}

// Each letter has two keys, "btn_a" and "btn_u_a", each with a label of its own, and one set is
// shown at a time. shownCase_ starts at -1, so the first call does its work, and later calls with
// the same case return at once.
void pop_console::showCase(int c) {
  if (!tui || shownCase_ == c) return;
  shownCase_ = c;
  for (char ch = 'a'; ch <= 'z'; ++ch) {
    const std::string lowerId = std::string("btn_") + ch, upperId = std::string("btn_u_") + ch;
    for (const auto& [id, show] : {std::pair{lowerId, c == 0}, std::pair{upperId, c == 1}}) {
      if (auto b = tui->tui_all(id)) b->isVisible = show;
      if (auto l = tui->tui_all("lbl_" + id)) l->isVisible = show;
    }
  }
}

bool pop_console::onTUIEvent(const TuiEvent& e) {
  if (closing) return true;
  if (e.phase == "began" && e.node) {
    transitionSP::to(e.node->shared_from_this(),
                     {{.time = 50, .xScale = e.node->xScale * 0.9, .yScale = e.node->yScale * 0.9},
                      {.time = 200, .xScale = e.node->xScale, .yScale = e.node->yScale}});
    const std::string& id = e.id();
    if (id.starts_with("btn_") && session) {
      // Cutting off "btn_" turns "btn_a" into "a" and "btn_u_a" into "u_a". The key may have
      // switched the case, so the keyboard is matched to the session after each one.
      session->processKey(id.substr(4));
      showCase(session->currentCase());
    }
    return true;
  }
  return LayoutDialog::onTUIEvent(e);
}

void pop_console::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnClose") {
    playSfx("click");
    close(nullptr, "fromTop", 300);
  } else if (id == "btnHistory") {
    playSfx("click");
    if (session) session->recall();
  }
}

void pop_console::onDestroy() {
  if (list) list->uninit();
  list.reset();
  session.reset();
  LayoutDialog::onDestroy();
}
