#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The command console's model: the input line, the keys, the commands and the run-wide
// output history. The dialog (pop_console) shows `lines` and tells the session its keys; the
// flying-bird game writes its result through add / setLastLabel.
class ConsoleSession {
 public:
  using json = nlohmann::json;
  static constexpr std::size_t kMaxLine = 32;  // bytes of the input line

  // What the session asks of its screen.
  struct Screen {
    std::function<void()> rowsChanged;     // `lines` changed (rows added, replaced, cleared)
    std::function<void()> startFlappy;     // the flying-bird game over the console
    std::function<void(const std::string& url)> openUrl;
    std::function<void(const std::string& name)> playSound;
  };

  // Every line shown this run (texts, {"imagefn"}, {"imageurl"}); the last one is the place
  // of the input line. And the submitted commands, oldest first. Never saved.
  static std::vector<json>& history();
  static std::vector<std::string>& commands();
  static void resetRun();  // forgets both (tests)

  // Rebuilds `lines` from the history, or starts it with the greeting.
  explicit ConsoleSession(Screen screen = {});

  void add(const std::string& text, bool noRecord = false);
  void addImage(const std::string& path, bool noRecord = false);
  void addRemoteImage(const std::string& url, bool noRecord = false);
  void setLastLabel(const std::string& text);

  void processKey(const std::string& key);
  void submit(const std::string& line);
  void recall();  // the history key

  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] int currentCase() const { return currentCase_; }
  // The rows of the list: a text, or {"imagefn": path}.
  std::vector<json> lines;

 private:
  void run(const std::vector<std::string>& words, const std::string& line);
  void cheat(const std::vector<std::string>& words);
  void showInput() { setLastLabel(">" + text_ + "_"); }
  void changed() {
    if (screen_.rowsChanged) screen_.rowsChanged();
  }

  Screen screen_;
  std::string text_;
  int currentCase_ = 0;
  std::optional<std::size_t> idxCommand_;
};

// Decimal text with an optional sign, fraction and exponent, or hexadecimal after "0x".
[[nodiscard]] std::optional<double> consoleNumber(const std::string& word);
