/*
 * Turns key names into an input line, runs a submitted line as a command and writes the answers as
 * rows of the console. processKey edits text_; on "enter" control goes to submit, then run, and
 * for "cheat" on to cheat. The history and the command list are statics shared by the sessions of
 * one process, so a session built later restores its rows from them. The last row and the last
 * history entry are the place of the input line: submit overwrites both with the entered text,
 * answers are appended, and processKey then opens a new place below them.
 */
#include "screens/console_session.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/cfg.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "core/tinyutils.h"
#include "game/mgr_game.h"
#include "platform/native/device.h"
#include "platform/native/native.h"

namespace {

using json = nlohmann::json;

// Typed counts are bounded so that a cheat cannot overflow a counter or fill the bags for
// minutes.
constexpr double kMaxCount = 1000000;
// A count of 5000 passes the kMaxCount test in cheat, yet addItems tries no more than 999
// insertions.
constexpr long long kMaxItems = 999;

// The cast matters for bytes above 127: a negative char is outside the range std::tolower accepts.
std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string num(double n) { return sptools::numberText(n); }

mgr_settings& S() { return mgr_settings::instance(); }

void addCoins(double n) {
  S().setInt("role.coins", static_cast<double>(S().getInt("role.coins")) + n);
}

// Inserts one piece at a time and stops at the first one refused. A fraction is cut (2.9 tries 2
// pieces); zero or a negative count inserts nothing, and so does a call while no game is bound.
void addItems(const std::string& id, double n) {
  if (!mgr_game::bound()) return;
  const long long count = std::min<long long>(kMaxItems, static_cast<long long>(n));
  for (long long i = 0; i < count; ++i)
    if (!mgr_game::instance().insertToInventroy(id)) break;
}

}  // namespace

// The whole word must be a number: "1e3" gives 1000 and "0x1F" gives 31, while "12abc" and the
// empty word give nullopt.
std::optional<double> consoleNumber(const std::string& word) {
  if (word.empty()) return std::nullopt;
  const char* b = word.c_str();
  char* end = nullptr;
  double v = 0;
  if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
    // The digits are checked first because strtoull would itself accept spaces or a sign after the
    // "0x".
    for (std::size_t i = 2; i < word.size(); ++i)
      if (!std::isxdigit(static_cast<unsigned char>(word[i]))) return std::nullopt;
    v = static_cast<double>(std::strtoull(b + 2, &end, 16));
  } else {
    for (char c : word)
      if (!std::isdigit(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.' &&
          c != 'e' && c != 'E')
        return std::nullopt;  // no "inf", "nan" or hexadecimal floats
    v = std::strtod(b, &end);
    // The character test lets "1-2" through, but strtod stops at the second sign, so the end
    // pointer shows that a part was left unread.
    if (end != b + word.size()) return std::nullopt;
  }
  // "1e999" consists of allowed characters but overflows to infinity, which is refused here.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<json>& ConsoleSession::history() {
  static std::vector<json> h;
  return h;
}
std::vector<std::string>& ConsoleSession::commands() {
  static std::vector<std::string> c;
  return c;
}
namespace {
// Kept apart from history().empty(), so that a history emptied by "clear" does not bring the
// greeting back.
bool& historyMade() {
  static bool made = false;
  return made;
}
}  // namespace
// Sessions that already exist keep their own rows; the next one built greets again.
void ConsoleSession::resetRun() {
  history().clear();
  commands().clear();
  historyMade() = false;
}

// add calls rowsChanged while the constructor is still running, so the callback must not rely on
// the caller already holding the session.
ConsoleSession::ConsoleSession(Screen screen) : screen_(std::move(screen)) {
  if (!historyMade()) {
    historyMade() = true;
    add("Zozuved Uvuruv System [version 1.0]");
    add("Type [help] to get more informations.");
    add(">_");
    return;
  }
  const auto copy = history();
  // The last entry is left out because it is the place of the input line: of 4 entries, 3 are
  // replayed and ">_" takes the place of the fourth. Writing i + 1 < size also copes with an empty
  // history, where size() - 1 would wrap. The rows are replayed with noRecord, or each new session
  // would double the history.
  for (std::size_t i = 0; i + 1 < copy.size(); ++i) {
    const json& e = copy[i];
    if (e.is_object() && e.contains("imagefn")) {
      addImage(e["imagefn"].get<std::string>(), true);
    } else if (e.is_object() && e.contains("imageurl")) {
      addRemoteImage(e["imageurl"].get<std::string>(), true);
    } else {
      add(e.is_string() ? e.get<std::string>() : sptools::toText(e), true);
    }
  }
  add(">_", true);
}

void ConsoleSession::add(const std::string& text, bool noRecord) {
  lines.emplace_back(text);
  if (!noRecord) history().emplace_back(text);
  changed();
}

void ConsoleSession::addImage(const std::string& path, bool noRecord) {
  lines.push_back(json{{"imagefn", path}});
  if (!noRecord) history().push_back(json{{"imagefn", path}});
  changed();
}

void ConsoleSession::addRemoteImage(const std::string& url, bool noRecord) {
  if (!noRecord) history().push_back(json{{"imageurl", url}});
}

// Touches the rows only, so the cursor and half-typed text never reach the history. With no rows
// it creates one.
void ConsoleSession::setLastLabel(const std::string& text) {
  if (lines.empty()) lines.emplace_back(text);
  else lines.back() = text;
  changed();
}

void ConsoleSession::processKey(const std::string& key) {
  if (screen_.playSound) screen_.playSound("keyboard");
  static const std::pair<const char*, const char*> kSigns[] = {
      {"colon", ":"}, {"slash", "\\"}, {"backslant", "/"}, {"sub", "-"}, {"comma", ","},
      {"dot", "."},   {"space", " "},  {"at", "@"}};
  // Shift only flips the flag that currentCase reports. The case of a typed letter comes from the
  // key's own name, see "u_" below.
  if (key == "shift") {
    currentCase_ = currentCase_ == 0 ? 1 : 0;
  } else if (key == "backspace") {
    if (!text_.empty()) text_.pop_back();
  } else if (key != "enter") {
    std::string typed = key;
    for (const auto& [name, sign] : kSigns)
      if (key == name) typed = sign;
    // "u_a" types "A". A name that is neither this form nor in kSigns is typed as it stands.
    if (key.size() == 3 && key.starts_with("u_"))
      typed = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(key[2]))));
    text_ += typed;
  }
  if (text_.size() > kMaxLine) text_.resize(kMaxLine);
  showInput();
  // submit leaves the answers as the last rows. The empty row added here becomes the new input
  // line; without it showInput would overwrite the last answer.
  if (key == "enter") {
    submit(text_);
    add("");
    showInput();
  }
}

// The words are lowered for matching, while the line keeps its typed form for the message about an
// unknown command.
void ConsoleSession::submit(const std::string& line) {
  auto words = sptools::splitString(line, " ");
  for (auto& w : words) w = lower(w);
  // The cheat password is never echoed, recorded or recalled.
  std::string shown = line;
  if (!words.empty() && words[0] == "cheaton" && words.size() > 1) shown = "cheaton ******";
  if (history().empty()) history().emplace_back(">" + shown);
  else history().back() = ">" + shown;
  commands().push_back(shown);
  // One past the last index, so that the next recall starts with the newest command.
  idxCommand_ = commands().size();
  setLastLabel(">" + shown);
  run(words, line);
  // Cleared only after run: processKey passes text_ itself by reference, so clearing it earlier
  // would empty `line` as well.
  text_.clear();
}

// idxCommand_ counts from 1 and walks from the newest command to the oldest, then wraps. With 3
// commands, repeated calls show the third, second, first and third again.
void ConsoleSession::recall() {
  const auto& list = commands();
  if (list.empty()) return;
  // The index is unset in a new session and can be out of range once the shared list has changed;
  // both cases start at the newest.
  if (!idxCommand_ || *idxCommand_ < 1 || *idxCommand_ > list.size()) idxCommand_ = list.size();
  text_ = list[*idxCommand_ - 1];
  showInput();
  idxCommand_ = *idxCommand_ - 1;
  if (*idxCommand_ < 1) idxCommand_ = list.size();
}

void ConsoleSession::run(const std::vector<std::string>& w, const std::string& line) {
  const std::string cmd = w.empty() ? "" : w[0];
  const std::string arg = w.size() > 1 ? w[1] : "";
  // Gives a gift a single time: the flag "command.<name>" is stored in the settings before the
  // gift is made, and a later call finds it and changes nothing.
  auto once = [&](const std::string& name, auto&& gift, const std::string& out) {
    if (S().getBool("command." + name)) return add("Nothing was changed.");
    S().set("command." + name, true);
    gift();
    add(out);
  };
  if (cmd.empty()) {
    add("Nothing was changed.");
  } else if (cmd == "help") {
    for (const char* l :
         {"Help Information", "clear --Clear the console data and screen.",
          "info --Get informations of your device.", "lang --Get language informations of your device.",
          "rate --Rate the game.", "reset --Reset the game. All items and golds will be cleared.",
          "roll [max] --Roll a dice.", "role [modelname] --Change role model.",
          "time --Get current time.", "ver --Display version of game."})
      add(l);
  } else if (cmd == "flappy") {
    if (screen_.startFlappy) screen_.startFlappy();
    add("*********     Start Flappy Bird     *********");
    add("[Best Score: " + num(static_cast<double>(S().getInt("fb.bestscore"))) + "]");
  } else if (cmd == "digahole") {
    once("digahole", [] { addCoins(500); }, "You digged 500 gold.");
  } else if (cmd == "digdeephole") {
    // The command's own flag does not stop a repeat; the second dig is refused only while
    // "remotecheat" is set too.
    if (S().getBool("command.digdeephole") && S().getBool("remotecheat")) return add("Nothing was changed.");
    S().set("command.digdeephole", true);
    addCoins(5000);
    add("You digged 5000 gold.");
  } else if (cmd == "pray") {
    once("pray", [] { addItems("item15", 5); }, "Your pray has been received. You got 5 postions.");
  } else if (cmd == "ineedshoes") {
    once("ineedshoes", [] { addItems("item29", 2); }, "Your got a pair of slippers.");
  } else if (cmd == "hello") {
    add("Hello friend.");
  } else if (cmd == "rate") {
    if (screen_.openUrl) screen_.openUrl(cfg::instance().getStr("appstoreRateURL"));
    add("Go rate, go go.");
  } else if (cmd == "clear") {
    // Both lists are emptied, or the next session would bring the old rows back. The submitted
    // commands stay, so recall still works.
    history().clear();
    lines.clear();
    changed();
  } else if (cmd == "dir") {
    add("There is no file for DIR.");
  } else if (cmd == "ls") {
    add("There is no file for ls.");
  } else if (cmd == "info") {
    qm::Device& d = qm::native<qm::Device>();
    const auto disp = d.display();
    // Bytes to megabytes, cut to two decimals: 1234567 bytes give 1.17.
    const double mb = std::floor(static_cast<double>(disp.textureMemoryUsed) / 1048576 * 100) / 100;
    add("deviceID:" + S().getKey());
    add(std::string("environment:") + (d.isSimulator() ? "simulator" : "device"));
    add("iosIdentifierForVendor:nil");
    add("model:" + d.model());
    add("name:" + d.model());
    add("platformName:" + d.platformName());
    add("platformVersion:" + d.platformVersion());
    add("maxTextureSize:" + num(disp.maxTextureSize));
    add("targetAppStore:" + d.storeTarget());
    add("textureMemoryUsed:" + num(mb) + "MB");
    add("version:" + cfg::instance().getStr("version"));
  } else if (cmd == "time") {
    char buf[128];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(buf, sizeof buf, "%c", &tm);
    add(buf);
  } else if (cmd == "lang") {
    qm::Device& d = qm::native<qm::Device>();
    const std::string locale = d.locale();
    // "en_US" shows "US"; a locale without an underscore shows an empty row.
    const auto us = locale.find('_');
    add(us == std::string::npos ? "" : locale.substr(us + 1));
    add("Locale ID: " + locale);
    add(qm::languageOfLocale(locale));
    add("UI language code: " + d.language());
  } else if (cmd == "img") {
    addImage("images/level_door.png");
  } else if (cmd == "roll") {
    double max = 100;
    if (w.size() > 1) {
      const auto n = consoleNumber(arg);
      // Tested after truncation, so 0.5 is refused and 2.9 rolls up to 2. The upper bound also
      // keeps the cast to int in range.
      if (!n || std::trunc(*n) < 1 || *n > kMaxCount) return add("Params are not correct.");
      max = std::trunc(*n);
    }
    add("You rolled " + num(tinyutils::random(1, static_cast<int>(max))));
  } else if (cmd == "fuck") {
    add("#!%f!@$%@#!*@#*)!~$.");
  } else if (cmd == "ver") {
    add("Version " + cfg::instance().getStr("version"));
  } else if (cmd == "role") {
    static const char* kModels[] = {"skeleton", "slime", "lizard", "potato", "wolf", "ninja", "worm"};
    if (arg == "human") {
      S().set("role.model", nullptr);
      return add("Role model restored.");
    }
    // Only listed names are stored, so a mistyped one leaves the current model as it was.
    for (const char* m : kModels)
      if (arg == m) {
        S().set("role.model", arg);
        return add("Now you have been a " + arg + ".");
      }
    add("Model is invalid.");
  } else if (cmd == "connect") {
    add("The server is sleeping...");
  } else if (cmd == "reset") {
    add(":) Just kidding. Your data is protected. I cannot delete them.");
  } else if (cmd == "cheaton") {
    // An empty password setting matches nothing, so no build turns cheats on by accident.
    const std::string password = lower(cfg::instance().getStr("cheatpassword"));
    // submit has already lowered arg, so the setting is lowered too; a password with capitals
    // could not match otherwise.
    if (!password.empty() && arg == password) {
      S().set("cheatmode", true);
      add("Cheat mode is turned on.");
    } else {
      add("Password is invalid.");
    }
  } else if (cmd == "cheatoff") {
    S().set("cheatmode", nullptr);
    add("Cheat mode is turned off.");
  } else if (cmd == "cheat") {
    cheat(w);
  } else {
    add("\"" + line + "\" is not recognized as internal or external command.");
  }
}

// Expects "cheat <what> <count>" with cheat mode on.
void ConsoleSession::cheat(const std::vector<std::string>& w) {
  if (!S().getBool("cheatmode")) return add("Cheat mode is not available.");
  const auto parsed = w.size() > 2 ? consoleNumber(w[2]) : std::nullopt;
  // This test also guards w[1] below, since parsed is set only when there are at least three
  // words. Negative counts down to -kMaxCount pass.
  if (!parsed || std::abs(*parsed) > kMaxCount) return add("Params are not correct.");
  const double n = *parsed;
  const std::string what = w[1];
  static const std::tuple<const char*, const char*, const char*> kItems[] = {
      {"iron", "item9", "irons"}, {"axe", "item19", "axes"},
      {"slipper", "item29", "slippers"}, {"posion", "item15", "posions"}};
  for (const auto& [word, item, plural] : kItems)
    if (what == word) {
      addItems(item, n);
      add("You got " + num(n) + " " + plural + ".");
      return add("You are evil.");
    }
  if (what == "bag") {
    // The counter takes whole steps, cut towards zero: 2.7 adds 2.
    S().setInt("role.bagcount", static_cast<double>(S().getInt("role.bagcount")) + std::trunc(n));
    add("You got " + num(n) + " bags.");
    add("You are evil.");
  } else if (what == "gold") {
    addCoins(std::trunc(n));
    add("You got " + num(n) + " golds.");
    add("You are evil.");
  } else if (what == "god") {
    // "cheat god 1" stores true; zero or a negative number stores null.
    S().set("god", n > 0 ? json(true) : json());
    add(n > 0 ? "You are god now." : "You are mortal now.");
  } else if (what == "exp") {
    if (mgr_game::bound()) mgr_game::instance().addExp(n);
    add("You got " + num(n) + " exps.");
  } else {
    add("Params are not correct.");
  }
}
