/*
 * Builds text labels and reads their options from layout records. labelOptionsFromRecord()
 * overrides a default only where a field has a usable type, and newLabel() turns the options into
 * a node with its text inside.
 */
#include "toolkit/tui_kinds.h"

#include "toolkit/text_params.h"
#include "platform/json/json.h"

void TuiLabel::setText(const std::string& s) {
  if (text) text->setText(s);
}

std::string TuiLabel::getText() const { return text ? text->text() : std::string(); }

// The double takes paramText's floating-point branch, so 3.0 shows as "3".
void TuiLabel::setNumber(double value) { setText(tui::paramText(value)); }

std::shared_ptr<TuiLabel> newLabel(const LabelOptions& o) {
  auto node = std::make_shared<TuiLabel>();
  qm::TextOptions t;
  t.text = o.text.empty() ? " " : o.text;
  t.font = o.font;
  t.fontSize = o.fontsize;
  t.width = o.width;
  t.align = qm::textAlignFromName(o.halign);
  t.color = o.color;
  t.embossed = true;
  node->text = qm::Text::create(std::move(t));
  node->insert(node->text);
  node->tui_type = "label";
  node->setSize(o.width, o.height);
  return node;
}

LabelOptions labelOptionsFromRecord(const nlohmann::json& r) {
  LabelOptions o;
  if (auto t = r.find("text"); t != r.end() && t->is_string()) o.text = t->get<std::string>();
  if (auto f = r.find("font"); f != r.end() && f->is_string()) o.font = f->get<std::string>();
  if (auto s = r.find("fontsize"); s != r.end() && s->is_number()) o.fontsize = s->get<double>();
  if (auto a = r.find("halign"); a != r.end()) {
    if (a->is_string()) {
      o.halign = a->get<std::string>();
    } else if (a->is_number()) {
      const int n = qm::checkedInt(*a).value_or(-1);  // 1e30 or 1.5 is no alignment
      // Numeric alignments are 0 left, 1 center and 2 right; other numbers give an empty name
      // rather than the default "center".
      o.halign = n == 0 ? "left" : n == 2 ? "right" : n == 1 ? "center" : "";
    }
  }
  if (auto c = r.find("color"); c != r.end() && c->is_array() && c->size() >= 3) {
    // Scales a 0 to 255 channel to 0 to 1. A missing or non-numeric channel gets the default, so
    // [255, 0, 0] is opaque red.
    auto ch = [&](size_t i, double def) {
      return i < c->size() && (*c)[i].is_number() ? (*c)[i].get<double>() / 255 : def;
    };
    o.color = {static_cast<float>(ch(0, 1)), static_cast<float>(ch(1, 1)),
               static_cast<float>(ch(2, 1)), static_cast<float>(ch(3, 1))};
  }
  if (auto w = r.find("wrap"); w != r.end() && w->is_boolean()) o.wrap = w->get<bool>();
  // Without a boxsize the null fallback is no array, so readPair() returns nothing and width and
  // height stay 0.
  if (auto size = tui::readPair(r.value("boxsize", nlohmann::json()))) {
    o.width = size->x;
    o.height = size->y;
  }
  return o;
}
