#pragma once

#include <functional>
#include <string>

union SDL_Event;

namespace qm {

// What a focused field does with the physical keyboard.
struct TextInputHandlers {
  std::function<void(const std::string& utf8)> onText;  // committed text, one or more characters
  std::function<void()> onBackspace;
  std::function<void()> onReturn;
  std::function<void()> onFocusLost;  // another owner took the focus
};

// The physical keyboard: at most one owner holds the focus and hears typing (SDL text input,
// so any layout and input method works, Chinese included). Keys reach no one else while a
// field holds the focus.
class TextInput final {
 public:
  // Gives the focus to `owner`, taking it from anyone else (who hears onFocusLost).
  void focus(const void* owner, TextInputHandlers handlers);
  // Drops the focus when `owner` holds it; anyone else's focus stays.
  void blur(const void* owner);
  [[nodiscard]] const void* focused() const { return owner_; }
  // True when the event was typing for the focused owner.
  bool handle(const SDL_Event& event);

 private:
  const void* owner_ = nullptr;
  TextInputHandlers handlers_;
};

}  // namespace qm
