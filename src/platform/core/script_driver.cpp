#include "platform/core/script_driver.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <iostream>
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

// Visible nodes with this id, front-most first: later children before earlier ones,
// children before their parent (the order touches are tried in).
void collectById(const DisplayPtr& n, const std::string& id, std::vector<DisplayPtr>& out) {
  if (!n->isVisible || n->alpha <= 0) return;
  if (auto* g = dynamic_cast<Group*>(n.get())) {
    const auto& kids = g->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) collectById(*it, id, out);
  }
  if (n->id == id) out.push_back(n);
}

bool isAncestor(const DisplayObject* a, const DisplayObject* n) {
  for (; n; n = n->parent())
    if (n == a) return true;
  return false;
}

}  // namespace

// The scene or dialog a node belongs to: its ancestor placed straight into the scene or the
// overlay layer (the stage itself for anything else).
const DisplayObject* ScriptDriver::layerOf(const DisplayObject* n) const {
  for (; n && n->parent(); n = n->parent())
    if (n->parent() == &engine_.sceneLayer() || n->parent() == &engine_.overlayLayer()) return n;
  return &engine_.stage();
}

ScriptDriver::Target ScriptDriver::tapTarget(const std::string& id) const {
  std::vector<DisplayPtr> nodes;
  collectById(engine_.stage().ptr(), id, nodes);
  Target t;
  for (const auto& n : nodes) {
    const Bounds b = n->contentBounds();
    if (b.empty()) continue;
    const Point c = b.centre();
    auto hits = engine_.touches().hitList(c, false);
    if (hits.empty()) hits = engine_.touches().hitList(c, true);
    if (hits.empty()) continue;
    const DisplayObject* r = hits.front().get();
    // Its own touch, a part of it, or a control laid over it within the same scene or dialog.
    if (isAncestor(n.get(), r) || isAncestor(r, n.get()) || layerOf(r) == layerOf(n.get())) {
      t.node = n;
      t.at = c;
      return t;
    }
    if (t.coveredBy.empty()) t.coveredBy = r->id.empty() ? r->kind() : r->id;
  }
  return t;
}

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
      const Target t = tapTarget(w[1]);
      if (!t.node && !t.coveredBy.empty())
        return bad("\"" + w[1] + "\" is covered: a touch at its centre reaches " + t.coveredBy);
      if (!t.node) return bad("no visible touchable node \"" + w[1] + "\"");
      const Point c = t.at;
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

namespace {

// Writes straight to a file descriptor, so the answers bypass the redirected stdout.
class FdBuf final : public std::streambuf {
 public:
  explicit FdBuf(int fd) : fd_(fd) { setp(buf_, buf_ + sizeof buf_); }
  ~FdBuf() override { drain(); }

 protected:
  int overflow(int c) override {
    if (drain() != 0) return traits_type::eof();
    if (c != traits_type::eof()) sputc(static_cast<char>(c));
    return traits_type::not_eof(c);
  }
  int sync() override { return drain(); }

 private:
  int drain() {
    const char* p = pbase();
    auto left = static_cast<std::size_t>(pptr() - pbase());
    while (left > 0) {
      const ssize_t n = ::write(fd_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return -1;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    setp(buf_, buf_ + sizeof buf_);
    return 0;
  }
  int fd_;
  char buf_[4096];
};

}  // namespace

std::ostream& reserveStdoutForAnswers() {
  static std::ostream* answers = []() -> std::ostream* {
    std::cout.flush();
    std::fflush(stdout);
    const int kept = ::dup(STDOUT_FILENO);
    if (kept < 0 || ::dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
      if (kept >= 0) ::close(kept);
      return &std::cout;  // nothing redirected: answers share stdout as before
    }
    static FdBuf buf(kept);
    static std::ostream out(&buf);
    return &out;
  }();
  return *answers;
}

}  // namespace qm
