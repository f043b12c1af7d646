#pragma once

#include <string>
#include <vector>

namespace qm {

// The engine's own command-line options. Everything else is passed through in `rest`, in
// order, for the game's main to read (--data-dir, --res, --lang, --scene, --params, ...).
struct EngineOptions {
  bool headless = false;
  int frames = -1;           // --frames N: run N frames, then stop (-1: until quit)
  std::string screenshot;    // --screenshot FILE: saved after the frames
  int windowWidth = 640;     // --window WxH: window size in pixels
  int windowHeight = 1136;
  bool windowGiven = false;
  std::string script;        // --script FILE, or "-" for standard input
  std::vector<std::string> rest;
  std::vector<std::string> errors;  // malformed engine options (e.g. "--frames x")
};

// argv[0] is skipped. Accepts "--opt value" and "--opt=value".
[[nodiscard]] EngineOptions parseEngineOptions(int argc, const char* const* argv);
[[nodiscard]] EngineOptions parseEngineOptions(const std::vector<std::string>& args);

// Lines for --help describing the engine's options.
[[nodiscard]] std::string engineOptionsHelp();

}  // namespace qm
