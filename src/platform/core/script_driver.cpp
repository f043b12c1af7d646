#include "platform/core/script_driver.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/core/engine.h"

namespace qm {

namespace {

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

bool num(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool count(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

void collectNodes(const DisplayObject& o, double alpha, nlohmann::json& out) {
  if (!o.isVisible) return;
  double a = alpha * o.alpha;
  nlohmann::json n;
  Bounds b = o.contentBounds();
  n["id"] = o.id;
  n["kind"] = o.kind();
  if (b.empty())
    n["bounds"] = nlohmann::json::array();
  else
    n["bounds"] = {b.xMin, b.yMin, b.xMax, b.yMax};
  n["alpha"] = a;
  if (const std::string* text = o.shownText()) n["text"] = *text;
  out.push_back(std::move(n));
  if (auto* g = dynamic_cast<const Group*>(&o))
    for (auto& c : g->children()) collectNodes(*c, a, out);
}

// First visible node with this id that reacts to touches (front-most first), or whose
// subtree does.
DisplayPtr findTouchable(Group& root, const std::string& id) {
  DisplayPtr found;
  std::function<void(const DisplayPtr&)> walk = [&](const DisplayPtr& n) {
    if (found || !n->isVisible || n->alpha <= 0) return;
    if (n->id == id && (n->hasTouchListeners() || n->hasTapListeners())) {
      found = n;
      return;
    }
    if (auto* g = dynamic_cast<Group*>(n.get()))
      for (auto& c : g->children()) walk(c);
  };
  walk(root.ptr());
  return found;
}

}  // namespace

nlohmann::json ScriptDriver::dump() const {
  nlohmann::json d;
  d["scene"] = engine_.scenes().currentSceneName();
  d["dialogs"] = engine_.hooks().dialogs ? engine_.hooks().dialogs() : nlohmann::json::array();
  nlohmann::json nodes = nlohmann::json::array();
  collectNodes(engine_.stage(), 1.0, nodes);
  d["nodes"] = std::move(nodes);
  return d;
}

std::string ScriptDriver::execute(const std::string& line) {
  auto w = words(line);
  if (w.empty() || w[0][0] == '#') return {};
  const std::string& cmd = w[0];
  auto bad = [&](const std::string& why) { return "error " + cmd + ": " + why; };
  try {
    if (cmd == "frames") {
      int n = 0;
      if (w.size() != 2 || !count(w[1], n)) return bad("usage: frames N");
      engine_.step(n);
      return "ok frames " + std::to_string(engine_.frameCount());
    }
    if (cmd == "tap") {
      double x, y;
      if (w.size() != 3 || !num(w[1], x) || !num(w[2], y)) return bad("usage: tap X Y");
      engine_.tap(x, y);
      engine_.step(2);
      return "ok tap";
    }
    if (cmd == "drag") {
      double x1, y1, x2, y2;
      int n = 0;
      if (w.size() != 6 || !num(w[1], x1) || !num(w[2], y1) || !num(w[3], x2) || !num(w[4], y2) ||
          !count(w[5], n) || n < 1)
        return bad("usage: drag X1 Y1 X2 Y2 N");
      engine_.drag(x1, y1, x2, y2, n);
      engine_.step(n + 2);
      return "ok drag";
    }
    if (cmd == "tap-id") {
      if (w.size() != 2) return bad("usage: tap-id ID");
      auto node = findTouchable(engine_.stage(), w[1]);
      if (!node) return bad("no visible touchable node \"" + w[1] + "\"");
      Point c = node->contentBounds().centre();
      engine_.tap(c.x, c.y);
      engine_.step(2);
      return "ok tap-id " + std::to_string(c.x) + " " + std::to_string(c.y);
    }
    if (cmd == "screenshot") {
      if (w.size() != 2) return bad("usage: screenshot FILE");
      return engine_.saveScreen(w[1]) ? "ok screenshot " + w[1] : bad("cannot save " + w[1]);
    }
    if (cmd == "dump") return dump().dump();
    if (cmd == "settings") {
      if (!engine_.hooks().settings) return bad("no settings store");
      return engine_.hooks().settings().dump();
    }
    if (cmd == "quit") {
      done_ = true;
      engine_.quit(0);
      return "ok quit";
    }
  } catch (const std::exception& e) {
    return bad(e.what());
  }
  return "error unknown command \"" + cmd + "\"";
}

int ScriptDriver::run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!done_ && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string answer = execute(line);
    if (answer.empty()) continue;
    out << answer << '\n';
    out.flush();
  }
  return 0;
}

}  // namespace qm
