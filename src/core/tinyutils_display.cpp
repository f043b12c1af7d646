// tinyutils helpers over the display tree: positions, language-variant nodes, the sheet cache
// and the unit's own list of transition chains.
#include <cmath>
#include <map>

#include "core/mgr_lang.h"
#include "core/tinyutils.h"
#include "core/transitionSP.h"

namespace {
std::map<std::string, qm::ImageSheetPtr>& sheetCache() {
  static std::map<std::string, qm::ImageSheetPtr> cache;
  return cache;
}
// Entries stay here after their chain ends, so a position from newTrans keeps its meaning until
// clearTrans.
std::vector<TransitionHandlePtr>& chains() {
  static std::vector<TransitionHandlePtr> list;
  return list;
}
}  // namespace

std::pair<double, double> tinyutils::getRealPos(const qm::DisplayObject& o) {
  double x = o.x, y = o.y;
  // Only offsets are added; the scale and rotation of the parents play no part.
  for (const qm::DisplayObject* p = o.parent(); p; p = p->parent()) x += p->x, y += p->y;
  return {x, y};
}

bool tinyutils::isInTriangle(Point& p, Point& a, Point& b, Point& c) {
  for (Point* q : {&p, &a, &b, &c}) q->x = std::floor(q->x), q->y = std::floor(q->y);
  auto area2 = [](const Point& u, const Point& v, const Point& w) {
    return std::fabs((v.x - u.x) * (w.y - u.y) - (w.x - u.x) * (v.y - u.y));
  };
  // Inside or on an edge, the three triangles at p add up to the whole; outside they exceed it.
  // For (0,0), (4,0), (0,4) the doubled area is 16: p (1,1) gives 4+8+4 = 16, p (4,4) gives 48.
  // Flooring makes the terms whole numbers, which lets == compare them exactly at ordinary
  // coordinates.
  return area2(a, b, c) == area2(p, a, b) + area2(p, b, c) + area2(p, c, a);
}

qm::ImageSheetPtr tinyutils::getSheet(const std::string& file, const std::vector<qm::SheetFrame>& frames) {
  auto& cache = sheetCache();
  auto it = cache.find(file);
  if (it != cache.end() && it->second) return it->second;
  auto sheet = qm::ImageSheet::create(file, frames);
  // A failed creation is not cached, so the next call for this file tries again.
  if (sheet) cache[file] = sheet;
  return sheet;
}

void tinyutils::resetByLang(qm::Group& node, const std::string& id, std::string lang) {
  const std::string current = mgr_lang::bound() ? mgr_lang::instance().getLang() : "en";
  if (lang.empty()) lang = current;
  auto plain = node.findById(id);
  auto variant = node.findById(id + "_" + lang);
  // Unless both nodes exist nothing changes, so a node without a variant doesn't get hidden.
  if (!plain || !variant) return;
  // With `lang` left out this is true and the variant shows; an explicit other language brings the
  // plain node back.
  const bool showVariant = current == lang;
  variant->isVisible = showVariant;
  plain->isVisible = !showVariant;
}

int tinyutils::newTrans(const qm::DisplayPtr& object, std::vector<TransitionStep> steps,
                        std::function<void()> onComplete, bool loop) {
  chains().push_back(transitionSP::to(object, std::move(steps), std::move(onComplete), loop));
  return static_cast<int>(chains().size());
}

void tinyutils::stopTrans(int position) {
  // Positions out of range are ignored. The cancelled entry is not erased, since that would shift
  // the later positions.
  if (position >= 1 && position <= static_cast<int>(chains().size()))
    transitionSP::cancel(chains()[static_cast<std::size_t>(position - 1)]);
}

void tinyutils::clearTrans() {
  for (auto& c : chains()) transitionSP::cancel(c);
  // Numbering starts again at 1, so positions handed out earlier must not be used after this.
  chains().clear();
}
