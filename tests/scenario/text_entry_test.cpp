// Typing a name with the physical keyboard into the text-entry dialog over the real main menu:
// SDL text events as a desktop's keyboard and input method send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "app_layers.h"
#include "platform/core/engine.h"
#include "platform/core/script_driver.h"
#include "social/mgr_appshare.h"
#include "social/mgr_facebook.h"
#include "social/mgr_gamenetworks.h"
#include "social/mgr_remindercheck.h"
#include "social/mgr_share.h"
#include "support/test_app.h"
#include "toolkit/mgr_popup.h"
#include "toolkit/pop_input.h"

namespace {

// Fixture that feeds SDL events to a whole running app and reads the result back from the node
// dump. The helpers step the engine themselves, so a test can check straight after calling them.
class TextEntry : public ::testing::Test {
 protected:
  TextEntry() : app({.layers = registerLayers}), driver(app.engine()) {}
  // Cuts to whole frames and adds one, so at least one frame runs even for a time shorter than a
  // frame.
  void ms(double t) { app.engine().step(static_cast<int>(t / qm::Engine::kFrameMs) + 1); }
  void type(const char* utf8) {
    SDL_Event ev{};
    ev.type = SDL_TEXTINPUT;
    // The zeroed event and the one byte held back keep the text terminated; a longer piece would
    // be cut, perhaps inside a UTF-8 character.
    std::strncpy(ev.text.text, utf8, sizeof ev.text.text - 1);
    SDL_PushEvent(&ev);
    ms(50);
  }
  void backspace() {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.keysym.sym = SDLK_BACKSPACE;
    SDL_PushEvent(&ev);
    ms(50);
  }
  // Gives the text back on an exact match with some node and "" otherwise, so a failed comparison
  // prints the text that was expected. Asking for "" would prove nothing.
  std::string shown(const std::string& text) {
    const auto dump = driver.dump();
    for (const auto& n : dump["nodes"])
      if (n.contains("text") && n["text"] == text) return text;
    return "";
  }

  TestApp app;
  // Declared after app because it is built from app's engine.
  qm::ScriptDriver driver;
};

TEST_F(TextEntry, NameTypedWithThePhysicalKeyboardReachesTheCaller) {
  ms(3500);
  ASSERT_EQ(app.engine().scenes().currentSceneName(), "scn_mainmenu");
  std::vector<std::string> got;
  pop_input::open({.title = "Your name",
                   .msg = "Who descends?",
                   .onOk = [&](const std::string& name) { got.push_back(name); }});
  ms(500);
  ASSERT_EQ(mgr_popup::instance().openDialogs(), std::vector<std::string>{"pop_input"});

  for (const char* piece : {"A", "d", "a", "龙"}) type(piece);
  EXPECT_EQ(shown("Ada龙"), "Ada龙") << "the field shows what was typed";
  // Must take off the whole three-byte character: "Ada龙" becomes "Ada", and the next two pieces
  // make it "Adam小".
  backspace();
  type("m");
  type("小");
  EXPECT_EQ(shown("Adam小"), "Adam小");
  // The picture is taken only when QM_SHOT names a path, and its outcome does not affect the test.
  if (const char* out = std::getenv("QM_SHOT")) app.engine().saveScreen(out);

  const std::string answer = driver.execute("tap-id btn_ok");
  ASSERT_TRUE(answer.starts_with("ok")) << answer;
  ms(500);
  EXPECT_EQ(got, std::vector<std::string>{"Adam小"});
  EXPECT_TRUE(mgr_popup::instance().openDialogs().empty());
  type("x");  // the field is gone: typing reaches nobody
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(TextEntry, PromotionAndSocialUnitsAreReachableAfterStartUp) {
  EXPECT_TRUE(mgr_remindercheck::bound());
  EXPECT_TRUE(mgr_share::bound());
  EXPECT_TRUE(mgr_appshare::bound());
  EXPECT_TRUE(mgr_facebook::bound());
  EXPECT_TRUE(mgr_gamenetworks::bound());
  EXPECT_TRUE(mgr_gamenetworks::instance().AchievementItems.is_object());
}

}  // namespace
