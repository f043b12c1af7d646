/*
 * Builds a frame of four corner brackets and makes it breathe by moving each bracket along its own
 * outward diagonal. create fills the four corner records either from a loaded layout or from drawn
 * bars, and both ways end in place. enterFrame moves one shared offset a step and calls place
 * again, which sets each position from the stored rest point plus that offset, so no error builds
 * up.
 */
#include "battle/obj_aim.h"

#include "toolkit/mgr_tui.h"
#include "platform/display/shape.h"

namespace qm {

namespace {

// One bracket: two bars meeting at the outer corner.
DisplayPtr bracket(double len, double thick, int sx, int sy) {
  auto g = Group::create();
  const Color gold{1.0f, 0.85f, 0.3f, 1.0f};
  auto across = Shape::rect(len, thick);
  auto down = Shape::rect(thick, len);
  for (auto& bar : {across, down}) {
    bar->setFillColor(gold);
    bar->setStrokeColor({0.25f, 0.15f, 0.05f, 1.0f});
    bar->setStrokeWidth(2);
  }
  // Bars start at the corner point and run inward.
  across->x = -sx * (len - thick) / 2;
  down->y = -sy * (len - thick) / 2;
  g->insert(across);
  g->insert(down);
  return g;
}

}  // namespace

std::shared_ptr<AimCursor> AimCursor::create(double cell) {
  std::shared_ptr<AimCursor> aim(new AimCursor());
  // The layout "obj_aim.tui" when the loader is there; the same brackets built here otherwise.
  if (mgr_tui::bound()) {
    if (auto tui = mgr_tui::instance().loadtui("obj_aim.tui")) {
      const struct {
        const char* id;
        int sx, sy;
      } ids[4] = {{"tl", -1, -1}, {"tr", 1, -1}, {"bl", -1, 1}, {"br", 1, 1}};
      bool complete = true;
      for (int i = 0; i < 4; ++i) {
        auto node = tui->node(ids[i].id);
        if (!node) {
          // A layout that lacks one corner is dropped whole; the loop further down overwrites all
          // four records.
          complete = false;
          break;
        }
        aim->corners_[i] = {node, node->orgX, node->orgY, ids[i].sx, ids[i].sy};
      }
      if (complete) {
        tui->x = -tui->tui_content_width / 2;
        tui->y = tui->tui_content_height / 2;
        aim->tui_ = tui;
        aim->insert(tui);
        aim->place();
        return aim;
      }
    }
  }
  const double half = cell / 2 - 4;
  const double len = cell * 0.3, thick = cell * 0.08;
  const struct {
    const char* id;
    int sx, sy;
  } spec[4] = {{"tl", -1, -1}, {"tr", 1, -1}, {"bl", -1, 1}, {"br", 1, 1}};
  for (int i = 0; i < 4; ++i) {
    Corner& c = aim->corners_[i];
    c.node = bracket(len, thick, spec[i].sx, spec[i].sy);
    c.node->id = spec[i].id;
    c.sx = spec[i].sx;
    c.sy = spec[i].sy;
    // For a cell of 90, half is 41 and thick 7.2: the rest point is 37.4 from the centre.
    c.orgX = spec[i].sx * (half - thick / 2);
    c.orgY = spec[i].sy * (half - thick / 2);
    aim->insert(c.node);
  }
  aim->place();
  return aim;
}

void AimCursor::enterFrame() {
  if (outward_) {
    if (++offset_ >= 10) outward_ = false;
  } else {
    if (--offset_ <= 0) outward_ = true;
  }
  place();
}

void AimCursor::place() {
  for (Corner& c : corners_) {
    c.node->x = c.orgX + c.sx * offset_;
    c.node->y = c.orgY + c.sy * offset_;
  }
}

DisplayPtr AimCursor::corner(const std::string& id) const {
  for (const Corner& c : corners_)
    if (c.node->id == id) return c.node;
  return nullptr;
}

}  // namespace qm
