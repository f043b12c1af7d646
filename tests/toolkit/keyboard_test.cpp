/*
 * Taps keys by their id and compares the keyboard's buffer with the texts pushed to the registered
 * input. The first tests register a recorder on a bare keyboard; the later ones reach the same
 * keyboard through a text field and through the pop_input dialog. Key lookup depends on the pad on
 * show, so a test opens the keyboard first and switches pads with the keys themselves.
 */
#include "toolkit/class_Keyboard.h"

#include <gtest/gtest.h>

#include "toolkit/pop_input.h"
#include "toolkit/ui_text.h"
#include "support/tui_fixture.h"

namespace {

class KeyboardTest : public qm::test::RealResFixture {
 protected:
  // The tests look dialogs up in this manager, so it must be the bound one when pop_input::open
  // runs.
  KeyboardTest() { mgr_popup::bind(&popup); }
  // Releases the key with that id on the visible pad by tapping it.
  void key(const std::string& id) {
    // Chosen anew on each call, so after "kb_symbols" the next id is looked up on the symbol pad.
    auto pad = kb->alphaPad->isVisible ? kb->alphaPad : kb->symbolPad;
    auto k = pad->findById(id);
    ASSERT_TRUE(k) << id;
    tapOn(*k);
  }
  void open() {
    kb->show();
    ms(250);
  }
  // Member initialisers run after the base fixture has started the engine and bound its managers,
  // but before the popup manager is bound.
  std::shared_ptr<Keyboard> kb = Keyboard::create();
  std::vector<std::string> pushed;
  // Each entry is the whole text so far, not the single key.
  KeyboardInput recorder{.setText = [this](const std::string& s) { pushed.push_back(s); }};
  mgr_popup popup;
};

TEST_F(KeyboardTest, ShiftTypesCapitalsUntilPressedAgain) {
  auto area = qm::Group::create(engine.stage());
  kb->registerInput(area, recorder);
  open();
  EXPECT_EQ(kb->toString(), "Keyboard [isShifted=false]");
  key("kb_q");
  key("kb_shift");
  EXPECT_EQ(kb->toString(), "Keyboard [isShifted=true]");
  key("kb_q");
  key("kb_w");
  key("kb_shift");
  key("kb_space");
  key("kb_e");
  // Seven taps give five pushes: the two on shift change only the state, which holds for both Q
  // and W.
  EXPECT_EQ(pushed, (std::vector<std::string>{"q", "qQ", "qQW", "qQW ", "qQW e"}));
}

TEST_F(KeyboardTest, BackspaceEnterAndSymbols) {
  auto area = qm::Group::create(engine.stage());
  kb->registerInput(area, recorder);
  open();
  key("kb_backspace");  // on an empty buffer
  EXPECT_EQ(kb->getBuffer(), "");
  key("kb_a");
  key("kb_symbols");
  EXPECT_FALSE(kb->alphaPad->isVisible);
  key("kb_7");
  key("kb_?");
  key("kb_alphas");
  key("kb_backspace");
  // Both pads share one buffer: "a7?" was typed across them, and backspace on the letter pad takes
  // the "?".
  EXPECT_EQ(kb->getBuffer(), "a7");
  key("kb_enter");
  EXPECT_EQ(kb->getBuffer(), "a7");
  EXPECT_EQ(pushed.back(), "a7");
  ms(250);
  EXPECT_DOUBLE_EQ(kb->view->alpha, 0);
  // A hidden keyboard catches nothing.
  const auto before = pushed.size();
  engine.tap(320, 900);
  engine.step(3);
  EXPECT_EQ(pushed.size(), before);
}

TEST_F(KeyboardTest, TouchingTheFieldRestartsFromItsText) {
  auto field = newText({.bounds = std::array<double, 4>{100, 100, 300, 50}, .text = "abc"});
  engine.stage().insert(field);
  EXPECT_EQ(field->getText(), "abc");
  tapOn(*field->box);
  ms(250);
  EXPECT_EQ(field->kb->getBuffer(), "abc");
  auto k = field->kb->alphaPad->findById("kb_d");
  tapOn(*k);
  EXPECT_EQ(field->getText(), "abcd");
  // A text set by code survives the next touch.
  field->setText("x");
  // The keyboard's buffer still holds "abcd" here, so the touch has to load "x" afresh.
  tapOn(*field->box);
  EXPECT_EQ(field->kb->getBuffer(), "x");
  EXPECT_EQ(field->getText(), "x");
  // Without bounds: an empty field that does nothing.
  auto none = newText({});
  EXPECT_FALSE(none->hasField());
  none->setText("y");
  EXPECT_EQ(none->getText(), "");
}

TEST_F(KeyboardTest, TextEntryDialogHandsTheTextOverAfterItFades) {
  std::vector<std::string> got;
  pop_input::open({.title = "Name", .msg = "Who are you?",
                   .onOk = [&](const std::string& t) { got.push_back("ok:" + t); },
                   .onCancle = [&] { got.push_back("cancel"); }});
  auto d = std::dynamic_pointer_cast<pop_input>(popup.dialog("pop_input"));
  ASSERT_TRUE(d && d->tui && d->inputText);
  EXPECT_EQ(d->tui->label("lblTitle")->getText(), "Name");
  EXPECT_EQ(d->tui->node("btn_ok")->label("lblCaption")->getText(), "Ok");
  ms(400);
  // No tap on the field comes first: the dialog's keyboard is already taking keys.
  tapOn(*d->inputText->kb->alphaPad->findById("kb_h"));
  tapOn(*d->inputText->kb->alphaPad->findById("kb_i"));
  tapOn(*d->tui->button("btn_ok")->button);
  ms(100);
  EXPECT_EQ(got, std::vector<std::string>{"ok:hi"});
  // The pointer held here keeps the closed dialog readable.
  EXPECT_TRUE(d->destroyed());

  pop_input::open({.onCancle = [&] { got.push_back("cancel"); }});
  auto c = std::dynamic_pointer_cast<pop_input>(popup.dialog("pop_input"));
  ms(400);
  tapOn(*c->tui->button("btn_cancel")->button);
  ms(100);
  EXPECT_EQ(got.back(), "cancel");
  // OK without a callback and with nothing typed: nothing but a log line.
  pop_input::open({});
  auto e = std::dynamic_pointer_cast<pop_input>(popup.dialog("pop_input"));
  ms(400);
  tapOn(*e->tui->button("btn_ok")->button);
  ms(100);
  EXPECT_TRUE(e->destroyed());
  EXPECT_EQ(e->strInputText, "");
}

}  // namespace
