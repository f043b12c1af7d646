// How the real screens read to a player: controls inside their rows, closed things looking
// closed, empty slots looking empty, row texts aligned as in the rest of the game's lists.
#include <gtest/gtest.h>

#include "platform/display/text.h"
#include "real_game_fixture.h"
#include "game/pop_talking.h"
#include "screens/scn_achievement.h"
#include "screens/scn_dungeon.h"
#include "screens/scn_shop.h"
#include "toolkit/layout_dialog.h"
#include "toolkit/mgr_popup.h"
#include "toolkit/tui_button.h"

namespace {

using json = nlohmann::json;

bool inside(const qm::Bounds& inner, const qm::Bounds& outer) {
  return inner.xMin >= outer.xMin && inner.xMax <= outer.xMax && inner.yMin >= outer.yMin &&
         inner.yMax <= outer.yMax;
}

std::string box(const qm::Bounds& b) {
  return "[" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + " .. " +
         std::to_string(b.xMax) + ", " + std::to_string(b.yMax) + "]";
}

struct Screens : RealGame {
  Screens() : RealGame(withSpell(RealGame::veteran(10, 40, 400))) {}
  static json withSpell(json s) {
    s["role.spell1"] = 1;  // fire equipped; air and earth empty
    return s;
  }
  template <class Scene>
  Scene* open(const std::string& name) {
    app.engine().scenes().gotoScene(name);
    ms(900);
    return dynamic_cast<Scene*>(app.engine().scenes().currentScene());
  }
};

TEST(ScreenLook, EveryCoinOffersWatchButtonSitsInsideItsRow) {
  Screens g;
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  auto* shop = g.open<scn_shop>("scn_shop");
  ASSERT_TRUE(shop && shop->list);
  g.tap(*shop->tui->button("btnCoins")->button, 600);
  ASSERT_FALSE(shop->list->layerItems.empty());
  for (const auto& row : shop->list->layerItems) {
    auto button = row->tui->tui_all("btnAD");
    auto panel = row->tui->tui_all("pnlBG");
    ASSERT_TRUE(button && panel);
    EXPECT_TRUE(inside(button->contentBounds(), panel->contentBounds()))
        << box(button->contentBounds()) << " in " << box(panel->contentBounds());
  }
  g.shot("shop_coins.png");
}

// A closed floor's node stands at alpha 0.4 over the dialog; its lock must be all that shows,
// not the floor's number through it.
TEST(ScreenLook, ClosedFloorsShowOnlyTheirLock) {
  Screens g;
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  mgr_settings::instance().set("dungeon.1.1", true);
  scn_dungeon::openFloorChooser(1);
  g.ms(500);
  auto d = std::dynamic_pointer_cast<LayoutDialog>(mgr_popup::instance().dialog("pop_dungeon"));
  ASSERT_TRUE(d && d->tui);
  for (int f = 1; f <= 9; ++f) {
    SCOPED_TRACE(f);
    auto floor = d->tui->node("layerFloor" + std::to_string(f));
    ASSERT_TRUE(floor);
    const bool open = f <= 2;
    auto caption = floor->label("lblCaption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->getText(), std::to_string(f));
    EXPECT_EQ(caption->effectivelyVisible(), open);
    EXPECT_EQ(floor->tui_all("sprLock")->effectivelyVisible(), !open);
  }
  g.shot("floor_chooser.png");
}

// An empty spell slot reads as empty: a faint outline of its element, no count, no button;
// an equipped one shows its spell at full strength.
TEST(ScreenLook, EmptySpellSlotsShowOnlyAFaintElementMark) {
  Screens g;
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  ASSERT_TRUE(g.enter(1, 1));
  auto& tui = *g.battle()->tui;
  for (int slot = 1; slot <= 4; ++slot) {
    SCOPED_TRACE(slot);
    auto layer = tui.node("layerSpell" + std::to_string(slot));
    ASSERT_TRUE(layer);
    const bool equipped = slot <= 2;  // the first run equips water beside the fire
    EXPECT_EQ(layer->tui_all("btnSpell" + std::to_string(slot))->effectivelyVisible(), equipped);
    EXPECT_EQ(layer->tui_all("lblCount")->effectivelyVisible(), equipped);
    auto mark = layer->tui_all("sprIcon");
    ASSERT_TRUE(mark);
    if (!equipped) {
      EXPECT_LE(mark->effectiveAlpha(), 0.5) << "an empty slot looks like an equipped spell";
      continue;
    }
    // The spell's own icon, drawn over the mark.
    auto icons = std::dynamic_pointer_cast<qm::Group>(layer->tui_all("layerIcon"));
    ASSERT_TRUE(icons);
    ASSERT_GE(icons->children().size(), 2u);
    const auto& spell = icons->children().back();
    EXPECT_DOUBLE_EQ(spell->effectiveAlpha(), 1.0);
    EXPECT_GE(spell->contentBounds().width(), mark->contentBounds().width() * 0.75)
        << "the spell reads as a speck in its slot";
  }
  g.shot("spell_bar.png");
}

// The side-area row's ghost fire burns on its panel, where the dungeon rows show their icons.
TEST(ScreenLook, TheSideAreaRowsFlameBurnsOnItsPanel) {
  Screens g;
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  auto* hub = dynamic_cast<scn_dungeon*>(g.app.engine().scenes().currentScene());
  ASSERT_TRUE(hub && hub->list);
  ASSERT_GE(hub->list->layerItems.size(), 5u);
  auto ti = hub->list->layerItems[2]->tui;
  ASSERT_EQ(hub->list->items[2], "ti");
  auto eff = std::dynamic_pointer_cast<qm::Group>(ti->tui_all("layerEff"));
  ASSERT_TRUE(eff && !eff->children().empty());
  const auto flame = eff->children().front()->contentBounds();
  const auto panel = ti->tui_all("pnlBG")->contentBounds();
  EXPECT_TRUE(inside(flame, panel)) << box(flame) << " on " << box(panel);
  // Where the first dungeon row has its icon.
  const auto icon = hub->list->layerItems[4]->tui->tui_all("layerIcon")->contentBounds();
  const auto dungeon = hub->list->layerItems[4]->tui->tui_all("pnlBG")->contentBounds();
  EXPECT_NEAR(flame.centre().y - panel.yMin, icon.centre().y - dungeon.yMin, 15);
  EXPECT_NEAR(flame.centre().x, icon.centre().x, 15);
  g.shot("hub_side_area.png");
}

// The text a label draws.
const qm::Text* drawnText(TuiLabelBase& label) {
  for (const auto& c : label.children())
    if (auto* text = dynamic_cast<const qm::Text*>(c.get())) return text;
  return nullptr;
}

// Descriptions in rows read from the left edge under their names, in every list of the game.
TEST(ScreenLook, AchievementDescriptionsAlignAsTheHubRowsDo) {
  Screens g;
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  auto* hub = dynamic_cast<scn_dungeon*>(g.app.engine().scenes().currentScene());
  ASSERT_TRUE(hub && hub->list && hub->list->layerItems.size() > 4);
  const qm::Text* hubDesc = drawnText(*hub->list->layerItems[4]->tui->label("lblDesc"));
  ASSERT_TRUE(hubDesc);
  // Read now: the hub and its rows are gone once another screen opens.
  const auto hubAlign = hubDesc->options().align;
  ASSERT_EQ(hubAlign, qm::TextAlign::Left);

  auto* screen = g.open<scn_achievement>("scn_achievement");
  ASSERT_TRUE(screen && screen->list);
  ASSERT_FALSE(screen->list->layerItems.empty());
  for (size_t i = 0; i < screen->list->layerItems.size(); ++i) {
    SCOPED_TRACE(i + 1);
    auto& row = *screen->list->layerItems[i]->tui;
    auto name = row.label("lblName");
    auto desc = row.label("lblDesc");
    ASSERT_TRUE(name && desc && drawnText(*desc));
    EXPECT_EQ(drawnText(*desc)->options().align, hubAlign);
    EXPECT_NEAR(desc->contentBounds().xMin, name->contentBounds().xMin, 2);
  }
  g.shot("achievements.png");
}

// "Tap to go on" sits within the paper's border, in both talk boxes.
TEST(ScreenLook, TheTalksPromptSitsInsideItsPaper) {
  Screens g;
  if (!RealGame::contentPresent())
    GTEST_SKIP() << "the game's data tables are not in the resource tree";
  for (bool ghost : {false, true}) {
    SCOPED_TRACE(ghost ? "pop_talking2" : "pop_talking");
    auto talk = openTalk({.text = "A short word.", .ghost = ghost});
    g.ms(300);
    ASSERT_TRUE(talk && talk->tui);
    auto prompt = talk->tui->tui_all("lblMore");
    auto paper = talk->tui->tui_all("sprPanel");
    ASSERT_TRUE(prompt && paper);
    qm::Bounds inner = paper->contentBounds();
    const double border = 16;  // the paper's nine-slice inset
    inner.xMin += border, inner.xMax -= border, inner.yMin += border, inner.yMax -= border;
    EXPECT_TRUE(inside(prompt->contentBounds(), inner))
        << box(prompt->contentBounds()) << " in " << box(inner);
    g.shot(ghost ? "talk_ghost.png" : "talk.png");
    talk->close();
    g.ms(400);
  }
}

}  // namespace
