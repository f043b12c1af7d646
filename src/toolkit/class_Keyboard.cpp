/*
 * Turns key releases into edits of one text buffer and hands the whole text to the current input
 * after an edit. The two pads lie in one view in the overlay layer, and a released key goes to
 * press, which changes the buffer and calls push. A touch on a registered area swaps the current
 * input, reloads the buffer from it and slides the view up. Touch listeners hold the keyboard
 * weakly, so it lives only as long as its owner keeps it.
 */
#include "toolkit/class_Keyboard.h"

#include <cctype>

#include "core/utf8.h"
#include "platform/core/engine.h"

namespace {

constexpr qm::Color kKeyGrey{0.7f, 0.7f, 0.7f, 1};
constexpr qm::Color kShiftOn{0.4f, 0.8f, 0.4f, 1};

// Changes ASCII letters only. Bytes from 128 up are pieces of longer UTF-8 characters, such as the
// arrow labels, and pass through whole. The unsigned cast matters because toupper and tolower are
// undefined for negative values.
std::string cased(std::string s, bool upper) {
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 128) c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
  }
  return s;
}

// The id the script driver and tests find a key by.
std::string keyId(const tui::KeyDef& k) {
  switch (k.action) {
    case tui::KeyAction::Alphas: return "kb_alphas";
    case tui::KeyAction::Symbols: return "kb_symbols";
    case tui::KeyAction::Shift: return "kb_shift";
    case tui::KeyAction::Backspace: return "kb_backspace";
    case tui::KeyAction::Enter: return "kb_enter";
    case tui::KeyAction::None: break;
  }
  return "kb_" + (k.input == " " ? std::string("space") : k.label);
}

}  // namespace

std::shared_ptr<Keyboard> Keyboard::create(Options o) {
  // The shared pointer must exist before build runs, as buildPad takes weak_from_this; the options
  // must be in place too, since the labels read the font.
  std::shared_ptr<Keyboard> kb(new Keyboard());
  kb->options = std::move(o);
  kb->build();
  return kb;
}

Keyboard::~Keyboard() {
  if (view) view->removeSelf();
}

void Keyboard::build() {
  auto& engine = qm::Engine::current();
  const double cw = engine.contentSize().width, ch = engine.contentSize().height;
  view = qm::Group::create(engine.overlayLayer());
  const double t = tui::keyboardTop(ch);
  auto bg = qm::Shape::rect(cw, ch - t);
  bg->anchorX = 0;
  bg->anchorY = 0;
  bg->y = t;
  bg->setFillColor({0.4f, 0.4f, 0.4f, 1});
  // Touches on the keyboard's background stay on the keyboard.
  bg->addTouchListener([](const qm::TouchEvent&) { return true; });
  view->insert(bg);
  alphaPad = buildPad(tui::alphaPad(), "alpha");
  symbolPad = buildPad(tui::symbolPad(), "symbol");
  symbolPad->isVisible = false;
  // Starts in the pose where hide ends: half a screen down and transparent, so the first show
  // slides up like later ones.
  view->y = ch / 2;
  view->alpha = 0;
}

std::shared_ptr<qm::Group> Keyboard::buildPad(const tui::KeyPad& pad, const std::string& name) {
  auto& engine = qm::Engine::current();
  const double cw = engine.contentSize().width, ch = engine.contentSize().height;
  auto group = qm::Group::create(*view);
  group->id = "kb_" + name;
  const auto rects = tui::layoutPad(pad, cw, ch);
  std::weak_ptr<Keyboard> weak = weak_from_this();
  for (size_t r = 0; r < pad.size(); ++r) {
    for (size_t k = 0; k < pad[r].size(); ++k) {
      const tui::KeyDef& def = pad[r][k];
      const tui::KeyRect& rect = rects[r][k];
      auto key = qm::Shape::roundedRect(rect.width, rect.height, 3);
      key->anchorX = 0;
      key->anchorY = 0;
      key->x = rect.left;
      key->y = rect.top;
      key->setFillColor(kKeyGrey);
      key->id = keyId(def);
      // The definition is copied because the pad it comes from is a temporary in build. A strong
      // pointer here would form a cycle: the keyboard owns the view that holds its keys.
      key->addTouchListener([weak, def](const qm::TouchEvent& e) {
        if (e.phase == qm::TouchPhase::Ended) {
          if (auto kb = weak.lock()) kb->press(def);
        }
        return true;
      });
      group->insert(key);
      if (def.action == tui::KeyAction::Shift) shiftKey_ = key;
      // The label is drawn once and does not follow shift: the q key reads Q but types q until
      // shift is on.
      auto label = qm::Text::create({.text = cased(def.label, !def.drawLowerCase),
                                     .font = options.font, .fontSize = def.size,
                                     .align = qm::TextAlign::Center, .color = {0, 0, 0, 1}});
      label->x = rect.left + rect.width / 2;
      label->y = rect.top + rect.height / 2;
      group->insert(label);
    }
  }
  return group;
}

void Keyboard::registerInput(const qm::DisplayPtr& area, KeyboardInput in) {
  input = in;
  // Kept only to compare addresses; it is not dereferenced and does not keep the area alive.
  inputArea_ = area.get();
  // The buffer starts from the input's text, so nothing pushed later can wipe it.
  if (in.getText) {
    if (auto t = in.getText()) buffer = *t;
  }
  std::weak_ptr<Keyboard> weak = weak_from_this();
  const qm::DisplayObject* areaPtr = area.get();
  area->addTouchListener([weak, in, areaPtr](const qm::TouchEvent& e) {
    auto kb = weak.lock();
    if (!kb) return false;
    if (e.phase != qm::TouchPhase::Ended) return true;
    // Switching fields flushes the typing into the one left; touching the same field again
    // must not, as its text may have changed since.
    if (kb->input && kb->inputArea_ != areaPtr) kb->push();
    // Emptied first, so an input without getText, or one that returns nothing, does not inherit
    // the text typed into the field before it.
    kb->buffer.clear();
    kb->input = in;
    kb->inputArea_ = areaPtr;
    if (in.getText) {
      if (auto t = in.getText()) kb->buffer = *t;
    }
    kb->push();
    kb->show();
    return true;
  });
}

void Keyboard::show() {
  auto& engine = qm::Engine::current();
  view->toFront();
  // A hide still running would keep pulling the view down against the new tween.
  engine.tweens().cancel(view.get());
  engine.tweens().to(view, {.y = 0, .alpha = 1, .time = 200});
  if (options.onShow) options.onShow(*this);
}

void Keyboard::hide() {
  if (options.onHide) options.onHide(*this);
  auto& engine = qm::Engine::current();
  engine.tweens().cancel(view.get());
  engine.tweens().to(view,
                     {.y = engine.contentSize().height / 2.0, .alpha = 0, .time = 200});
}

std::string Keyboard::toString() const {
  return std::string("Keyboard [isShifted=") + (isShifted ? "true" : "false") + "]";
}

void Keyboard::push() {
  if (input && input->setText) input->setText(buffer);
}

void Keyboard::showPad(bool symbols) {
  symbolPad->isVisible = symbols;
  alphaPad->isVisible = !symbols;
}

// Shift stays on until it is pressed again; typing a letter does not release it. Pad switches and
// shift leave the text alone, so they do not push.
void Keyboard::press(const tui::KeyDef& key) {
  switch (key.action) {
    case tui::KeyAction::Alphas: return showPad(false);
    case tui::KeyAction::Symbols: return showPad(true);
    case tui::KeyAction::Shift:
      isShifted = !isShifted;
      if (shiftKey_) shiftKey_->setFillColor(isShifted ? kShiftOn : kKeyGrey);
      return;
    case tui::KeyAction::Backspace:
      // One character, not one byte: the physical keyboard types Chinese into the same buffer.
      if (const auto n = utf8len(buffer); n > 0) buffer = utf8sub(buffer, 1, static_cast<long>(n) - 1);
      push();
      return;
    case tui::KeyAction::Enter:
      // Enter adds no newline, as its input string is not read here. onHide runs inside hide,
      // before this last push.
      hide();
      push();
      return;
    case tui::KeyAction::None:
      break;
  }
  // The space key types its input " " and not its label "space". With shift on, q adds "Q".
  buffer += cased(key.input.empty() ? key.label : key.input, isShifted);
  push();
}
