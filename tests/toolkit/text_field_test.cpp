// The text field with the physical keyboard: SDL text and key events as a desktop sends them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "support/test_app.h"
#include "support/tui_fixture.h"
#include "toolkit/class_Keyboard.h"
#include "toolkit/ui_text.h"

namespace {

// Fields made in one test share the events vector, so it holds their events in the order they
// happened, not sorted by field.
class TextFieldTest : public qm::test::RealResFixture {
 protected:
  std::shared_ptr<TextField> field(TextFieldOptions o = {}) {
    // Bounds and callback are overwritten here, whatever the caller passed; all fields of a test
    // lie on the same spot.
    o.bounds = std::array<double, 4>{100, 100, 400, 50};
    o.onInputEvent = [this](const TextInputEvent& e) { events.push_back(e); };
    auto f = newText(o);
    engine.stage().insert(f);
    return f;
  }
  void type(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    // The event starts zeroed and at most size - 1 bytes are copied, so the text stays terminated;
    // longer input would be cut.
    std::strncpy(ev.text.text, utf8, sizeof ev.text.text - 1);
    SDL_PushEvent(&ev);
    // The pushed event only waits in SDL's queue; the step lets the engine handle it before the
    // test goes on.
    engine.step(1);
  }
  void key(SDL_Keycode k) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = k;
    SDL_PushEvent(&ev);
    engine.step(1);
  }
  std::vector<std::string> phases() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.phase);
    return out;
  }
  std::vector<TextInputEvent> events;
};

TEST_F(TextFieldTest, PhysicalTypingEditsByCharacterAndFeedsTheOnScreenKeyboard) {
  auto f = field({.text = "", .focusKeyboard = true});
  type("Li");
  type("龙");
  EXPECT_EQ(f->getText(), "Li龙");
  key(SDLK_BACKSPACE);
  EXPECT_EQ(f->getText(), "Li") << "backspace removes the whole character, all three bytes";
  type("龙");
  // The on-screen keyboard types on from the same text, and its backspace also takes a
  // whole character.
  EXPECT_EQ(f->kb->getBuffer(), "Li龙");
  tapOn(*f->kb->alphaPad->findById("kb_backspace"));
  EXPECT_EQ(f->getText(), "Li");
  tapOn(*f->kb->alphaPad->findById("kb_n"));
  // Keys from both sources meet in one text: "n" from the screen, "a" from the physical keyboard.
  type("a");
  EXPECT_EQ(f->getText(), "Lina");
}

TEST_F(TextFieldTest, OnlyTheFocusedFieldHearsTheKeyboard) {
  auto a = field({.text = "a", .focusKeyboard = true});
  auto b = field({.text = "b"});
  type("1");
  tapOn(*b->box);
  type("2");
  EXPECT_EQ(a->getText(), "a1");
  EXPECT_EQ(b->getText(), "b2");
  EXPECT_FALSE(a->hasFocus()) << "the field left behind gives up its keyboard";
  // Gives the two on-screen keyboards time to change places before their alpha is read.
  ms(250);
  EXPECT_DOUBLE_EQ(a->kb->view->alpha, 0);
  EXPECT_DOUBLE_EQ(b->kb->view->alpha, 1);
  // Read before b loses the focus, so the only "ended" is the one of a.
  EXPECT_EQ(phases(), (std::vector<std::string>{"began", "editing", "ended", "began", "editing"}));
  b->setFocus(false);
  type("3");
  EXPECT_EQ(b->getText(), "b2") << "a field without the focus takes nothing";
  b->takeDown();
  type("4");  // nobody holds the focus: no crash, nothing typed
  EXPECT_EQ(a->getText(), "a1");
}

TEST_F(TextFieldTest, InputTypesFilterWhatIsTyped) {
  struct Case {
    const char* type;
    const char* expected;
  };
  // Decimal keeps the first point and drops the second, so "1.2.3" becomes "1.23"; phone keeps +
  // and # but no points.
  for (const Case& c : {Case{"default", "a1.2.3+#"}, Case{"number", "123"}, Case{"decimal", "1.23"},
                        Case{"phone", "123+#"}}) {
    auto f = field({.text = "", .inputType = c.type, .focusKeyboard = true});
    type("a1.2.3+#");
    EXPECT_EQ(f->getText(), c.expected) << c.type;
    EXPECT_EQ(f->kb->symbolPad->isVisible, std::string(c.type) != "default") << c.type;
    // Takes the field down before the next round opens another with its own keyboard.
    f->takeDown();
  }
}

TEST_F(TextFieldTest, ReturnSubmitsAOneLineFieldAndBreaksTheLineOfAMultiLineOne) {
  auto one = field({.text = "", .focusKeyboard = true});
  type("hi");
  key(SDLK_RETURN);
  // "hi" arrives as one SDL event and so makes a single "editing" event, starting at 0.
  EXPECT_EQ(phases(), (std::vector<std::string>{"began", "editing", "submitted", "ended"}));
  EXPECT_EQ(events[1].startPosition, 0);
  EXPECT_EQ(events[1].newCharacters, "hi");
  EXPECT_EQ(events[2].text, "hi");
  EXPECT_FALSE(one->hasFocus());
  type("x");
  EXPECT_EQ(one->getText(), "hi") << "submitting gave the keyboard up";

  // The count and indices below refer to the second field alone.
  events.clear();
  auto many = field({.text = "", .isMultiLine = true, .focusKeyboard = true});
  type("a");
  key(SDLK_RETURN);
  type("b");
  key(SDLK_BACKSPACE);
  EXPECT_EQ(many->getText(), "a\n");
  EXPECT_TRUE(many->hasFocus());
  ASSERT_EQ(events.size(), 5u);  // began and four edits
  // The text was "a\nb", so the backspace takes the character at position 2, counted from 0. A
  // deletion is reported with empty newCharacters.
  EXPECT_EQ(events[4].startPosition, 2);
  EXPECT_EQ(events[4].newCharacters, "");
}

TEST_F(TextFieldTest, SecureFieldShowsBulletsAndNeverLogsItsText) {
  // Created before the fields, so that what they trace from the start can be found in its console.
  CoreServices core;  // a logger that keeps the console
  auto plain = field({.text = "visible-name"});
  auto secret = field({.text = "hunter2", .isSecure = true, .focusKeyboard = true});
  type("龙");
  EXPECT_EQ(secret->getText(), "hunter2龙");
  // One bullet per character, not per byte: seven letters and digits plus one three-byte character
  // give eight.
  EXPECT_EQ(secret->obj->text(), "••••••••");
  // Shows that field texts do reach this console; otherwise the check for the secure text would
  // pass for the wrong reason.
  EXPECT_NE(core.console().find("visible-name"), std::string::npos) << "a plain field is traced";
  EXPECT_EQ(core.console().find("hunter2"), std::string::npos);
}

}  // namespace
