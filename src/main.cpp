// Quillmoor: the entry. Sizes the content area, makes the engine, starts the managers in their
// fixed order and opens the first scene.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app_layers.h"
#include "core/app.h"
#include "core/config.h"
#include "platform/core/engine.h"
#include "platform/core/engine_options.h"
#include "platform/core/script_driver.h"
#include "platform/files/files.h"
#include "platform/json/json.h"

namespace {

const char* kHelp =
    "Game options:\n"
    "  --data-dir DIR        where the settings, logs and device id are kept\n"
    "  --res DIR             the resource tree (default: res/ beside the binary)\n"
    "  --config FILE         read the configuration from FILE instead of res/dat/cfgex.jsn\n"
    "                        (a local copy with debug on, for developers)\n"
    "  --lang zh|en          play in this language\n"
    "  --scene NAME          open this scene first (default scn_splash)\n"
    "  --params JSON         parameters for --scene\n"
    "  --help                this text\n";

// An empty string means the option was not given.
struct GameOptions {
  std::string dataDir, resDir, configFile, lang, scene = "scn_splash", params;
  bool help = false;
  std::vector<std::string> errors;
};

// Reads the arguments that the engine's own parser left over. Errors are collected rather than
// ending the loop, so that main can print them together with the engine's.
GameOptions parseGameOptions(const std::vector<std::string>& rest) {
  GameOptions g;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    std::string opt = rest[i], value;
    const auto eq = opt.find('=');
    // Splits at the first '=' only, so "--lang=en" gives "--lang" and "en", and a value may itself
    // contain '='.
    const bool inlineValue = opt.starts_with("--") && eq != std::string::npos;
    if (inlineValue) {
      value = opt.substr(eq + 1);
      opt = opt.substr(0, eq);
    }
    // Without an inline value this consumes the next argument, advancing the loop's index so that
    // the value is not read as an option itself.
    auto take = [&](std::string& into) {
      if (inlineValue) {
        into = value;
      } else if (i + 1 < rest.size()) {
        into = rest[++i];
      } else {
        g.errors.push_back(opt + " needs a value");
      }
    };
    if (opt == "--help" || opt == "-h") g.help = true;
    else if (opt == "--data-dir") take(g.dataDir);
    else if (opt == "--res") take(g.resDir);
    else if (opt == "--config") take(g.configFile);
    else if (opt == "--lang") take(g.lang);
    else if (opt == "--scene") take(g.scene);
    else if (opt == "--params") take(g.params);
    else g.errors.push_back("unknown option " + opt);
  }
  if (!g.lang.empty() && g.lang != "zh" && g.lang != "en") g.errors.push_back("--lang takes zh or en");
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  const qm::EngineOptions engineOptions = qm::parseEngineOptions(argc, argv);
  const GameOptions game = parseGameOptions(engineOptions.rest);
  // Comes before the error check, so --help works even beside a wrong option.
  if (game.help) {
    std::cout << "Usage: quillmoor [options]\n" << qm::engineOptionsHelp() << kHelp;
    return 0;
  }
  // Scripted runs answer on stdout; everything the game prints goes to stderr from here on.
  if (!engineOptions.script.empty()) qm::reserveStdoutForAnswers();
  // Problems from the engine's options, the game's options, the parameters and the configuration
  // path are gathered first and printed in one go, before any directory is set or the engine is
  // made.
  std::vector<std::string> errors = engineOptions.errors;
  errors.insert(errors.end(), game.errors.begin(), game.errors.end());
  // Without --params the scene still receives an object, an empty one.
  nlohmann::json params = nlohmann::json::object();
  if (!game.params.empty()) {
    auto parsed = qm::parseJson(game.params);
    if (parsed)
      params = std::move(*parsed.value);
    else
      errors.push_back("--params is not JSON: " + parsed.error);
  }
  if (!game.configFile.empty() && !std::filesystem::is_regular_file(game.configFile))
    errors.push_back("--config: no file " + game.configFile);
  if (!errors.empty()) {
    for (const auto& e : errors) std::cerr << "quillmoor: " << e << '\n';
    std::cerr << "quillmoor --help lists the options\n";
    return 2;
  }
  namespace files = qm::files;
  // Set before the engine and the app are made, so that both start with the chosen directories.
  if (!game.dataDir.empty()) files::setBaseDir(files::BaseDir::Documents, game.dataDir);
  if (!game.resDir.empty()) files::setBaseDir(files::BaseDir::Resources, game.resDir);

  qm::EngineConfig config;
  config.headless = engineOptions.headless;
  config.windowWidth = engineOptions.windowWidth;
  config.windowHeight = engineOptions.windowHeight;
  // Adding 0.5 before the cast rounds to the nearest unit: 1136.6 becomes 1137, where a bare cast
  // would give 1136. The printed ratio is height over width, so a 720 x 1280 window prints 1.7778.
  config.contentSize = [](int w, int h) {
    const auto s = config::contentSizeFor(w, h);
    std::printf("content ratio %.4f\n", static_cast<double>(h) / w);
    return qm::Size{static_cast<int>(s.width + 0.5), static_cast<int>(s.height + 0.5)};
  };
  qm::Engine engine(config);
  App::Options appOptions;
  appOptions.language = game.lang;
  appOptions.configFile = game.configFile;
  // A window shows the splash first and starts the rest behind it.
  appOptions.deferUntilShown = !engine.headless() && game.scene == "scn_splash";
  registerLayers(engine, appOptions);
  // Scenes can be looked up only once the layers are registered, which is why a wrong --scene is
  // found here and not with the other options.
  if (!engine.scenes().hasScene(game.scene)) {
    std::cerr << "quillmoor: no scene named " << game.scene << '\n';
    return 2;
  }
  // The options are moved only now because registerLayers reads them above. Declared after the
  // engine, the app is destroyed before it.
  App app(engine, std::move(appOptions));
  app.start(game.scene, params);
  const int code = engine.runWithOptions(engineOptions);
  // Runs after the main loop has ended; the loop's result is kept first as the exit code.
  files::cleanupTemporary();
  return code;
}
