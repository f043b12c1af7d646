/*
 * Sorts command-line arguments into engine settings, error messages and a pass-through list.
 * Parsing does not stop at a bad value: it records an error and goes on, so one run can report
 * several. The argc/argv form only builds a vector and hands it to the other overload.
 */
#include "platform/core/engine_options.h"

#include <charconv>

namespace qm {

namespace {

// The whole string must be a number that fits an int: "12" passes, while "", "12px" and "+5" fail
// and leave out untouched.
bool toInt(const std::string& s, int& out) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return false;
  out = v;
  return true;
}

bool toSize(const std::string& s, int& w, int& h) {
  auto x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  int a = 0, b = 0;
  // Both sides are checked before either is written, so "640x" or "0x480" keeps the earlier size.
  if (!toInt(s.substr(0, x), a) || !toInt(s.substr(x + 1), b) || a <= 0 || b <= 0) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

EngineOptions parseEngineOptions(const std::vector<std::string>& args) {
  EngineOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string a = args[i];
    std::string value;
    bool inlineValue = false;
    if (a.rfind("--", 0) == 0) {
      // Splits at the first '=', so "--script=a=b" gives the value "a=b".
      if (auto eq = a.find('='); eq != std::string::npos) {
        value = a.substr(eq + 1);
        a = a.substr(0, eq);
        inlineValue = true;
      }
    }
    auto take = [&](std::string& out) {
      if (inlineValue) {
        out = value;
        return true;
      }
      if (i + 1 >= args.size()) {
        o.errors.push_back(a + " needs a value");
        return false;
      }
      // Advancing i here keeps the loop from reading the value again as an option.
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (take(v) && (!toInt(v, o.frames) || o.frames < 0)) {
        o.errors.push_back("--frames wants a count, not \"" + v + "\"");
        // toInt has already stored a negative count such as -5, so put back -1, meaning no count.
        o.frames = -1;
      }
    } else if (a == "--screenshot") {
      if (take(v)) o.screenshot = v;
    } else if (a == "--window") {
      if (take(v)) {
        if (toSize(v, o.windowWidth, o.windowHeight))
          o.windowGiven = true;
        else
          o.errors.push_back("--window wants WIDTHxHEIGHT, not \"" + v + "\"");
      }
    } else if (a == "--script") {
      if (take(v)) o.script = v;
    } else {
      // Passes on the original argument, not the shortened a, so "--lang=en" keeps its value.
      o.rest.push_back(args[i]);
    }
  }
  return o;
}

EngineOptions parseEngineOptions(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return parseEngineOptions(args);
}

std::string engineOptionsHelp() {
  return "  --headless           run without a window (software renderer, no sound card)\n"
         "  --frames N           run N frames, then stop\n"
         "  --screenshot FILE    save the screen as PNG after the frames\n"
         "  --window WxH         window size in pixels (default 640x1136, fitted to the screen)\n"
         "  --script FILE|-      read driver commands from FILE or standard input:\n"
         "                       frames N, tap X Y, drag X1 Y1 X2 Y2 N, tap-id ID,\n"
         "                       screenshot FILE, dump, settings, quit\n";
}

}  // namespace qm
