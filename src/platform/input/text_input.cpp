/*
 * Keeps one focused owner with its handlers and turns SDL text and key events into calls on them;
 * owners are compared by address only.
 */
#include "platform/input/text_input.h"

#include <SDL.h>

namespace qm {

void TextInput::focus(const void* owner, TextInputHandlers handlers) {
  auto lost = owner_ != nullptr && owner_ != owner ? std::move(handlers_.onFocusLost) : nullptr;
  owner_ = owner;
  handlers_ = std::move(handlers);
  // Called once the new owner is in place, so a handler that asks focused() sees the new state.
  // Refocusing the same owner skips it.
  if (lost) lost();
  if (owner_ != nullptr && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void TextInput::blur(const void* owner) {
  if (owner == nullptr || owner != owner_) return;
  owner_ = nullptr;
  handlers_ = {};
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool TextInput::handle(const SDL_Event& ev) {
  if (owner_ == nullptr) return false;
  // Copies: a handler may move the focus, which replaces handlers_.
  if (ev.type == SDL_TEXTINPUT) {
    if (auto fn = handlers_.onText) fn(ev.text.text);
    return true;
  }
  if (ev.type != SDL_KEYDOWN) return false;
  switch (ev.key.keysym.sym) {
    case SDLK_BACKSPACE:
      // The key counts as used even when no handler is set.
      if (auto fn = handlers_.onBackspace) fn();
      return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (auto fn = handlers_.onReturn) fn();
      return true;
    default:
      return false;
  }
}

}  // namespace qm
