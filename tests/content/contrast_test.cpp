// Every caption of every layout, drawn where the layout puts it, must stand out from what is
// drawn beneath it: the WCAG contrast ratio between the text colour and the mean colour behind
// the text is at least 3, in both languages.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app_layers.h"
#include "platform/core/engine.h"
#include "platform/display/text.h"
#include "support/test_app.h"
#include "toolkit/mgr_tui.h"

namespace {

namespace fs = std::filesystem;

double linear(double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double luminance(const qm::Color& c) {
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(const qm::Color& a, const qm::Color& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST(Contrast, RatioFollowsTheWcagFormula) {
  EXPECT_NEAR(contrast({1, 1, 1, 1}, {0, 0, 0, 1}), 21.0, 1e-9);
  EXPECT_NEAR(contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0, 1e-9);
  // White on a middle yellow (the unreadable caption of old) is far below 3.
  EXPECT_LT(contrast({1, 1, 1, 1}, {0.93f, 0.78f, 0.25f, 1}), 2.0);
}

// The mean colour of `area` (content units) of a picture; nullopt for an empty area.
std::optional<qm::Color> meanColour(SDL_Surface* shot, const qm::Bounds& area) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  double sum[3] = {0, 0, 0};
  long n = 0;
  const int x0 = std::max(0, static_cast<int>(area.xMin)),
            x1 = std::min(c->w, static_cast<int>(area.xMax));
  const int y0 = std::max(0, static_cast<int>(area.yMin)),
            y1 = std::min(c->h, static_cast<int>(area.yMax));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto* p = static_cast<Uint8*>(c->pixels) + y * c->pitch + x * 4;
      for (int i = 0; i < 3; ++i) sum[i] += p[i];
      ++n;
    }
  SDL_FreeSurface(c);
  if (n == 0) return std::nullopt;
  return qm::Color{static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
                   static_cast<float>(sum[2] / n / 255), 1};
}

std::string hex(const qm::Color& c) {
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", static_cast<int>(c.r * 255 + 0.5),
                static_cast<int>(c.g * 255 + 0.5), static_cast<int>(c.b * 255 + 0.5));
  return out;
}

void preorder(const qm::DisplayPtr& o, std::vector<qm::DisplayPtr>& out) {
  out.push_back(o);
  if (auto g = std::dynamic_pointer_cast<qm::Group>(o))
    for (const auto& c : g->children()) preorder(c, out);
}

// A layout in one state: the nodes the screen's code hides ("-id") or shows ("+id") before the
// player sees it, where the layout holds alternatives on top of each other.
struct Screen {
  std::string layout;
  std::vector<std::string> changes;
};

std::vector<Screen> screens() {
  std::vector<Screen> out;
  for (const auto& e : fs::directory_iterator(QM_RES_DIR))
    if (e.path().extension() == ".tui") out.push_back({e.path().filename().string(), {}});
  std::sort(out.begin(), out.end(),
            [](const Screen& a, const Screen& b) { return a.layout < b.layout; });
  // The other looks of rows and tabs.
  out.push_back({"item_achievement.tui", {"-pnlBG_Unlocked"}});
  out.push_back({"item_dungeon.tui", {"-pnlBG_Red"}});
  out.push_back({"item_dungeon.tui", {"-pnlBG_Red", "-pnlBG_Unlocked"}});
  return out;
}

class Captions : public ::testing::TestWithParam<std::string> {};

TEST_P(Captions, StandOutFromWhatLiesBeneath) {
  TestApp app({.language = GetParam(), .start = false, .layers = registerLayers});
  auto& engine = app.engine();
  std::ostringstream failures;
  int checked = 0;
  for (const auto& screen : screens()) {
    auto root = mgr_tui::instance().loadtui(screen.layout);
    if (!root) continue;
    for (const auto& change : screen.changes)
      if (auto n = root->tui_all(change.substr(1))) n->isVisible = change[0] == '+';
    engine.stage().insert(root);
    std::vector<qm::DisplayPtr> order;
    preorder(root, order);
    std::vector<bool> shown;
    for (const auto& o : order) shown.push_back(o->isVisible);
    for (size_t i = 0; i < order.size(); ++i) {
      auto text = std::dynamic_pointer_cast<qm::Text>(order[i]);
      if (!text || !text->effectivelyVisible()) continue;
      // A label the screen fills in later (a name, a count) is tried with a stand-in text.
      if (text->text().find_first_not_of(" ") == std::string::npos) text->setText("Sample 示例");
      const qm::Bounds area = text->contentBounds();
      // Only what is drawn before the caption lies beneath it; no text at all.
      for (size_t k = 0; k < order.size(); ++k)
        order[k]->isVisible = shown[k] && k < i && !std::dynamic_pointer_cast<qm::Text>(order[k]);
      SDL_Surface* shot = engine.captureScreen();
      for (size_t k = 0; k < order.size(); ++k) order[k]->isVisible = shown[k];
      ASSERT_TRUE(shot);
      const auto behind = meanColour(shot, area);
      SDL_FreeSurface(shot);
      if (!behind) continue;
      // A translucent caption shows partly what lies beneath.
      const qm::Color c = text->options().color;
      const double a = c.a * text->effectiveAlpha();
      const qm::Color seen{static_cast<float>(c.r * a + behind->r * (1 - a)),
                           static_cast<float>(c.g * a + behind->g * (1 - a)),
                           static_cast<float>(c.b * a + behind->b * (1 - a)), 1};
      ++checked;
      const double ratio = contrast(seen, *behind);
      if (ratio < 3)
        failures << screen.layout << (screen.changes.empty() ? "" : " (another look)") << " "
                 << order[i]->parent()->id << " \"" << text->text() << "\": " << ratio << " over "
                 << hex(*behind) << "\n";
    }
    root->removeSelf();
  }
  EXPECT_GT(checked, 0) << "the layouts' captions were not found";
  EXPECT_EQ(failures.str(), "");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Captions, ::testing::Values("en", "zh"));

}  // namespace
