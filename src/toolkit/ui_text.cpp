/*
 * Implements a text field drawn as a box plus a text object and fed by two sources, the on-screen
 * keyboard and the engine's text input. Both end in edit, which filters the wanted text, stores
 * and draws it, and then sends the event. Focus follows the keyboard: showing it leads to
 * gainFocus, hiding it to loseFocus, and setFocus only shows or hides. The stored text is the real
 * one; masking touches only what is drawn. The callbacks reach the field through weak pointers.
 */
#include "toolkit/ui_text.h"

#include "core/log.h"
#include "core/utf8.h"
#include "platform/core/engine.h"

namespace {

bool isNumericType(const std::string& type) {
  return type == "number" || type == "decimal" || type == "phone";
}

std::string bullets(const std::string& text) {
  std::string out;
  for (std::size_t i = utf8len(text); i > 0; --i) out += "\u2022";
  return out;
}

// Bytes both texts start with, cut back to a whole character.
std::size_t commonPrefix(const std::string& a, const std::string& b) {
  std::size_t i = 0, whole = 0;
  while (i < a.size() && i < b.size()) {
    const std::size_t n = utf8charbytes(static_cast<unsigned char>(a[i]));
    // Compares whole characters, not bytes: "é" and "è" share their first byte in UTF-8 but have
    // no common prefix here.
    if (a.compare(i, n, b, i, n) != 0) break;
    i += n;
    whole = i;
  }
  return whole;
}

}  // namespace

std::shared_ptr<TextField> newText(const TextFieldOptions& o) {
  auto f = std::make_shared<TextField>();
  // Without bounds the field has no box, text object or keyboard, which is why the methods below
  // test obj and kb before using them.
  if (!o.bounds) return f;
  f->bounds_ = *o.bounds;
  f->multiLine_ = o.isMultiLine;
  // Centred multi-line text becomes its own mode: drawn left-aligned and wrapped at the field's
  // width. The other modes set no wrap width.
  f->align_ = o.isMultiLine && o.align == "center" ? "multiline" : o.align;
  f->inputType_ = o.inputType;
  f->secure_ = o.isSecure;
  f->onInputEvent_ = o.onInputEvent;
  // A secure field's text is kept out of the log.
  log::debug("params.text", o.isSecure ? std::string("(secure)") : o.text);
  const auto [left, top, width, height] = *o.bounds;
  f->box = qm::Shape::roundedRect(width + 4, height + 4, 2);
  f->box->anchorX = 0;
  f->box->anchorY = 0;
  f->box->x = left - 2;
  f->box->y = top - 2;
  f->box->setFillColor({180 / 255.f, 180 / 255.f, 180 / 255.f, 1});
  f->box->setStrokeColor({140 / 255.f, 140 / 255.f, 140 / 255.f, 1});
  f->box->setStrokeWidth(1);
  f->insert(f->box);
  qm::TextOptions t;
  t.text = " ";
  t.font = o.font;
  t.fontSize = o.size;
  t.color = o.textColor;
  t.align = f->align_ == "right"                              ? qm::TextAlign::Right
            : f->align_ == "left" || f->align_ == "multiline" ? qm::TextAlign::Left
                                                              : qm::TextAlign::Center;
  if (f->align_ == "multiline") t.width = width;
  f->obj = qm::Text::create(std::move(t));
  f->insert(f->obj);
  // The starting text passes the same filter as typing, so inputType_ and multiLine_ must be set
  // by now. It goes through setText, not edit, so no event is sent.
  f->text_ = f->filtered(o.text);
  f->setText(f->text_);

  // The field owns the keyboard and the keyboard holds these callbacks, so a shared pointer here
  // would keep both alive for good.
  std::weak_ptr<TextField> weak = f;
  f->kb = Keyboard::create({.onShow =
                                [weak](Keyboard& kb) {
                                  if (auto ff = weak.lock()) ff->gainFocus(kb);
                                },
                            .onHide =
                                [weak](Keyboard&) {
                                  if (auto ff = weak.lock()) ff->loseFocus();
                                }});
  f->kb->registerInput(f->box, {.setText =
                                    [weak](const std::string& s) {
                                      if (auto ff = weak.lock()) ff->edit(s);
                                    },
                                .getText = [weak]() -> std::optional<std::string> {
                                  auto ff = weak.lock();
                                  if (!ff) return std::nullopt;
                                  return ff->getText();
                                }});
  // Comes last, because showing the keyboard calls back into a field that must be complete.
  if (o.focusKeyboard) f->setFocus(true);
  return f;
}

void TextField::gainFocus(Keyboard& keyboard) {
  // A repeated show while focused must not send a second "began".
  if (focused_) return;
  focused_ = true;
  if (isNumericType(inputType_)) keyboard.showPad(true);
  std::weak_ptr<TextField> weak = std::static_pointer_cast<TextField>(ptr());
  auto with = [weak](void (TextField::*fn)()) {
    return [weak, fn] {
      if (auto f = weak.lock()) (f.get()->*fn)();
    };
  };
  qm::Engine::current().textInput().focus(
      this, {.onText =
                 [weak](const std::string& s) {
                   if (auto f = weak.lock()) f->typeText(s);
                 },
             .onBackspace = with(&TextField::deleteBackward),
             .onReturn = with(&TextField::pressReturn),
             // One field types at a time: the one left behind puts its keyboard away.
             .onFocusLost =
                 [weak] {
                   // Losing the input goes through the keyboard's hide, whose hook then calls
                   // loseFocus, so "ended" has a single source.
                   if (auto f = weak.lock()) f->setFocus(false);
                 }});
  send({.phase = "began"});
}

void TextField::loseFocus() {
  if (!focused_) return;
  // Cleared before blur and send, so a call that comes back here through either of them returns at
  // once.
  focused_ = false;
  qm::Engine::current().textInput().blur(this);
  send({.phase = "ended", .text = text_});
}

TextField::~TextField() {
  // The input is keyed by this object's address, so the entry must go before the memory does. At
  // shutdown the engine may already be gone.
  if (qm::Engine::exists()) qm::Engine::current().textInput().blur(this);
}

// Works byte by byte. Numeric types drop every byte of a multi-byte character, since none is a
// digit; text types pass them through unbroken. "1.2.3" becomes "1.23" as decimal and "123" as
// number, and "+49 1" becomes "+491" as phone.
std::string TextField::filtered(const std::string& text) const {
  const bool numeric = isNumericType(inputType_);
  std::string out;
  bool dot = false;
  for (char c : text) {
    if (!numeric) {
      if (multiLine_ || (c != '\n' && c != '\r')) out += c;
      continue;
    }
    const bool digit = c >= '0' && c <= '9';
    if (digit || (inputType_ == "decimal" && c == '.' && !dot) ||
        (inputType_ == "phone" && (c == '+' || c == '*' || c == '#'))) {
      out += c;
      if (c == '.') dot = true;
    }
  }
  return out;
}

void TextField::send(TextInputEvent e) const {
  if (onInputEvent_) onInputEvent_(e);
}

void TextField::edit(const std::string& wanted) {
  const std::string next = filtered(wanted);
  // The keyboard types on from what the field holds, whatever it was refused.
  if (kb && kb->isTypingInto(box.get())) kb->setBuffer(next);
  if (next == text_) return;
  const std::size_t same = commonPrefix(text_, next);
  // From "abc" to "abXYc" the common prefix is 2 bytes and the growth 2, so newCharacters is "XY"
  // and startPosition 2. startPosition counts characters, the cut counts bytes. A text that does
  // not grow in bytes reports no new characters.
  TextInputEvent e{
      .phase = "editing",
      .text = next,
      .startPosition = static_cast<int>(utf8len(std::string_view(next).substr(0, same))),
      .newCharacters =
          next.size() > text_.size() ? next.substr(same, next.size() - text_.size()) : ""};
  // Stored before the event goes out, so a handler calling getText already sees the new text.
  setText(next);
  send(e);
}

void TextField::typeText(const std::string& utf8) { edit(text_ + utf8); }

void TextField::deleteBackward() {
  const std::size_t n = utf8len(text_);
  // Takes off one whole character, however many bytes it has; on an empty text nothing happens.
  if (n > 0) edit(utf8sub(text_, 1, static_cast<long>(n) - 1));
}

void TextField::pressReturn() {
  if (multiLine_) return edit(text_ + "\n");
  // Sent while the field still has focus, so "submitted" comes ahead of the "ended" that follows
  // from hiding the keyboard.
  send({.phase = "submitted", .text = text_});
  setFocus(false);
}

// The text object is positioned by its centre, so its x depends on the drawn width and must be set
// again after each change. With left -100, width 200 and a text 50 wide, x is -75 for left, 75 for
// right and 0 for centre.
void TextField::place() {
  if (!obj) return;
  const auto [left, top, width, height] = bounds_;
  const double w = obj->width();
  if (align_ == "left" || align_ == "multiline")
    obj->x = left + w / 2;
  else if (align_ == "right")
    obj->x = left + width - w / 2;
  else
    obj->x = left + width / 2;
  obj->y = top + obj->height() / 2;
}

// Neither filters nor sends an event; user input has to go through edit for both.
void TextField::setText(const std::string& text) {
  if (!obj) return;
  text_ = text;
  const std::string shown = secure_ ? bullets(text) : text;
  // An empty text is drawn as one space so the field keeps its line height.
  obj->setText(shown.empty() ? " " : shown);
  place();
}

std::string TextField::getText() const { return text_; }

void TextField::setFocus(bool on) {
  if (!kb) return;
  if (on)
    kb->show();
  else
    kb->hide();
}

void TextField::setTextColor(qm::Color c) {
  if (obj) obj->setTextColor(c);
}

void TextField::takeDown() {
  if (kb) {
    // Hidden while the field still holds its keyboard and callbacks, so a focused field can end
    // its input in the usual way before it is removed.
    kb->hide();
    // The keyboard's drawing goes once its hide is over; the field itself goes now.
    auto keep = kb;
    // The timer's copy keeps the keyboard alive after kb is reset below; without it the view could
    // vanish before the delay is over.
    qm::Engine::current().timers().performWithDelay(250, [keep](int) { keep->view->removeSelf(); });
    kb.reset();
  }
  qm::Engine::current().textInput().blur(this);
  removeAllListeners();
  removeSelf();
}
