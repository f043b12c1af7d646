#pragma once

#include <iosfwd>
#include <string>

#include <nlohmann/json.hpp>

namespace qm {

class Engine;

// Drives the engine from text commands, one per line, each answered with one line:
//   frames N | tap X Y | drag X1 Y1 X2 Y2 N | tap-id ID | screenshot FILE | dump | settings | quit
// Answers are "ok ..." or "error ..." (dump and settings answer one JSON line). Blank lines and
// lines starting with "#" are ignored.
class ScriptDriver final {
 public:
  explicit ScriptDriver(Engine& engine) : engine_(engine) {}
  // One command; returns the answer line (without newline).
  std::string execute(const std::string& line);
  // Reads commands until end of input or quit; returns the exit code.
  int run(std::istream& in, std::ostream& out);
  [[nodiscard]] bool done() const { return done_; }

  // The "dump" record: {"scene", "dialogs", "nodes": [{id, kind, bounds:[x0,y0,x1,y1], alpha,
  // text?}]} for every visible node.
  [[nodiscard]] nlohmann::json dump() const;

 private:
  Engine& engine_;
  bool done_ = false;
};

}  // namespace qm
