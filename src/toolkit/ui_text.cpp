#include "toolkit/ui_text.h"

#include "platform/core/engine.h"

std::shared_ptr<TextField> newText(const TextFieldOptions& o) {
  auto f = std::make_shared<TextField>();
  if (!o.bounds) return f;
  f->bounds_ = *o.bounds;
  f->align_ = o.align;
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
  t.align = o.align == "right" ? qm::TextAlign::Right
            : o.align == "left" || o.align == "multiline" ? qm::TextAlign::Left
                                                          : qm::TextAlign::Center;
  if (o.align == "multiline") t.width = width;
  f->obj = qm::Text::create(std::move(t));
  f->insert(f->obj);
  f->setText(o.text);

  f->kb = Keyboard::create();
  std::weak_ptr<TextField> weak = f;
  f->kb->registerInput(f->box, {.setText = [weak](const std::string& s) {
                                  if (auto ff = weak.lock()) ff->setText(s);
                                },
                                .getText = [weak]() -> std::optional<std::string> {
                                  auto ff = weak.lock();
                                  if (!ff) return std::nullopt;
                                  return ff->getText();
                                }});
  if (o.focusKeyboard) f->kb->show();
  return f;
}

void TextField::place() {
  if (!obj) return;
  const auto [left, top, width, height] = bounds_;
  const double w = obj->width();
  if (align_ == "left" || align_ == "multiline") obj->x = left + w / 2;
  else if (align_ == "right") obj->x = left + width - w / 2;
  else obj->x = left + width / 2;
  obj->y = top + obj->height() / 2;
}

void TextField::setText(const std::string& text) {
  if (!obj) return;
  // An empty text is drawn as one space so the field keeps its line height.
  obj->setText(text.empty() ? " " : text);
  text_ = text;
  place();
}

std::string TextField::getText() const { return text_; }

void TextField::setFocus(bool on) {
  if (!kb) return;
  if (on) kb->show();
  else kb->hide();
}

void TextField::setTextColor(qm::Color c) {
  if (obj) obj->setTextColor(c);
}

void TextField::takeDown() {
  if (kb) {
    kb->hide();
    // The keyboard's drawing goes once its hide is over; the field itself goes now.
    auto keep = kb;
    qm::Engine::current().timers().performWithDelay(250, [keep](int) { keep->view->removeSelf(); });
    kb.reset();
  }
  removeAllListeners();
  removeSelf();
}
