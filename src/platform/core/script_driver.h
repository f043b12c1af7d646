#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/geometry.h"
#include "platform/display/display_object.h"

namespace qm {

class Engine;

// Drives the engine from text commands, one per line, each answered with one line:
//   frames N | tap X Y | drag X1 Y1 X2 Y2 N | tap-id ID | screenshot FILE | dump | settings | quit
// Answers are "ok ..." or "error ..." (dump and settings answer one JSON line). Blank lines and
// lines starting with "#" are ignored. `tap-id` taps the centre of the front-most visible node
// of that id whose centre a touch really reaches: the node itself, a part of it, or a control
// laid over it inside the same layer; not one covered by a dialog.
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
  struct Target {
    DisplayPtr node;
    Point at;
    std::string coveredBy;  // what a touch reaches instead, when every candidate is covered
  };
  [[nodiscard]] Target tapTarget(const std::string& id) const;
  [[nodiscard]] const DisplayObject* layerOf(const DisplayObject* n) const;
  Engine& engine_;
  bool done_ = false;
};

// Keeps the process's standard output for the driver's answers: from the first call on,
// anything else written there (the game's console lines, a library's print) goes to standard
// error. Returns the stream for the answers; later calls return the same one. Call it before
// the game starts printing.
std::ostream& reserveStdoutForAnswers();

}  // namespace qm
