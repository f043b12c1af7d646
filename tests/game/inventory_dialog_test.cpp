/*
 * Opens the bag dialog over a small scene and works it through taps, then checks the buttons,
 * labels, coins and slots that result. The Bag constructor registers the dialog, makes the scene
 * beneath current and fills bag 1 with five stacks, so a test only adds its own settings before
 * calling open(). What the dialog hands back on closing reaches the scene as an overlayEnded
 * event, which lands in `results`. Waits with ms() let fades and page changes finish before
 * anything is checked.
 */
#include "game/pop_inventroy.h"

#include <gtest/gtest.h>

#include "core/mgr_lang.h"
#include "game/cst.h"
#include "view_fixture.h"

namespace {

// A scene beneath the dialog that records what it hears.
class Beneath final : public qm::Scene {
 public:
  // Static because the scene is built by a registered factory, which leaves the test no instance
  // to hand its vector to. Null means nobody is listening.
  static inline std::vector<nlohmann::json>* heard = nullptr;
  bool onEvent(const qm::SceneEvent& e) override {
    if (auto o = OverlayEvent::from(e); o && o->name == "overlayEnded" && heard) {
      heard->push_back(o->params);
    }
    return true;
  }
};

class Bag : public ViewTest {
 protected:
  Bag() {
    pop_inventroy::registerDialog();
    Beneath::heard = &results;
    engine.scenes().registerScene("test_beneath", [] { return std::make_unique<Beneath>(); });
    engine.scenes().gotoScene("test_beneath");
    engine.step(1);
    settings.set("bag.1", "weapon2#1|item1#3|scroll1#1|special1#1|item3#1|");
    settings.set(cst::KEY_COINS, 100);
  }
  // `results` dies right after this body, before the base class is torn down; an event arriving
  // then must not write into it.
  ~Bag() override { Beneath::heard = nullptr; }

  void open(nlohmann::json params) {
    popup.show("pop_inventroy", {.params = std::move(params), .time = 300, .effect = "fromTop",
                                 .isModal = true, .bgalpha = 0.75});
    ms(500);
  }
  // Null once the dialog has closed, so the helpers that dereference it need an open dialog.
  std::shared_ptr<pop_inventroy> dialog() {
    return std::dynamic_pointer_cast<pop_inventroy>(popup.dialog("pop_inventroy"));
  }
  // Taps the grid cell of an item and waits for the panel.
  void tapItem(const std::string& id) {
    for (auto& v : dialog()->items) {
      if (v->itemId == id) {
        tapOn(*v);
        ms(250);
        return;
      }
    }
    // FAIL() only leaves this helper; the calling test carries on.
    FAIL() << id << " is not on the page";
  }
  // Names come out in the order of this list, each followed by a space, so expected strings must
  // keep that order. An empty string means that none of them is shown.
  std::string shownButtons() {
    std::string s;
    for (const char* id : {"btnSell", "btnDiscard", "btnUse", "btnEquip", "btnLearn", "lblLearned"}) {
      if (find(id)) s += std::string(id) + " ";
    }
    return s;
  }
  std::vector<nlohmann::json> results;
};

TEST_F(Bag, ButtonsByOpeningScreen) {
  struct Case {
    nlohmann::json params;
    std::string item;
    std::string buttons;
    bool shop;
  } cases[] = {
      {{{"currentScene", "hall"}}, "item1", "btnSell ", true},
      {{{"currentScene", "hall"}}, "weapon2", "btnSell btnEquip ", true},
      {{{"currentScene", "hall"}}, "scroll1", "btnSell btnLearn ", true},
      {{{"currentScene", "hall"}}, "special1", "", true},
      {{{"currentScene", "game"}, {"enableUse", true}}, "item1", "btnDiscard btnUse ", false},
      {{{"currentScene", "game"}, {"enableUse", false}}, "item1", "btnDiscard ", false},
      {{{"currentScene", "game"}, {"enableUse", true}}, "scroll1", "btnDiscard ", false},
      {{{"currentScene", "game"}, {"enableUse", true}}, "weapon2", "btnDiscard ", false},
      {{{"currentScene", "victory"}}, "item1", "btnDiscard ", false},
      {{{"currentScene", "equipment"}, {"typefilter", 2}}, "weapon2", "btnEquip ", true},
  };
  for (const auto& c : cases) {
    open(c.params);
    EXPECT_EQ(find("btnAddCoins") != nullptr, c.shop) << c.params.dump();
    tapItem(c.item);
    EXPECT_EQ(shownButtons(), c.buttons) << c.item << " in " << c.params.dump();
    // Hidden without a fade so that the next row opens the dialog anew with its own params.
    popup.hide(*dialog(), {.time = 0});
    ms(200);
  }
}

TEST_F(Bag, SellingTheLastOnePaysOnceAndEmptiesTheCell) {
  open({{"currentScene", "hall"}});
  tapItem("item3");
  tapOn(*find("btnSell"));
  // The first tap has already removed the item, but the button is still there; a second payment
  // would give 114 instead of 107.
  tapOn(*find("btnSell"));  // during the fade
  ms(700);
  EXPECT_EQ(game.getCoins(), 107);
  EXPECT_EQ(game.getItemCount("item3"), 0);
  EXPECT_EQ(find("btnSell"), nullptr) << "the panel closed";
  EXPECT_EQ(textOf("lblCoins"), "107") << "the coin display counted up";
  EXPECT_EQ(dialog()->items.size(), 4u);
  EXPECT_GE(count("gaincoin"), 1);
}

TEST_F(Bag, EquipFromTheEquipmentScreenClosesTheDialog) {
  // weapon2 unlocks at level 5; below that the equip would be refused and the dialog would stay.
  settings.set(cst::KEY_ROLELEVEL, 5);
  open({{"currentScene", "equipment"}, {"typefilter", 2}});
  EXPECT_EQ(find("btnGetMore"), nullptr);
  for (auto& v : dialog()->items) {
    // Filter 2 leaves only weapon2 bright; the other stacks stay on the page, dimmed.
    EXPECT_EQ(v->alpha, v->itemId == "weapon2" ? 1 : 0.3) << v->itemId;
  }
  tapItem("item1");
  EXPECT_EQ(shownButtons(), "") << "a dimmed item cannot be picked";
  tapItem("weapon2");
  tapOn(*find("btnEquip"));
  ms(500);
  EXPECT_EQ(game.getWeapon(), "weapon2");
  EXPECT_EQ(game.getItemCount("weapon1"), 1);
  EXPECT_EQ(popup.dialog("pop_inventroy"), nullptr);
  EXPECT_EQ(count("equip"), 1);
}

TEST_F(Bag, CurrentEquipmentLabelFollowsTheSlotEveryTime) {
  game.setWeapon("");
  open({{"currentScene", "hall"}});
  tapItem("weapon2");
  EXPECT_EQ(textOf("lblCurrentDesc"), mgr_lang::instance().getString("text.no_equipment"));
  // This closes the panel and not the dialog, so weapon2 can be picked again and its label has to
  // be worked out afresh from the slot.
  tapOn(*find("btnClose"));
  ms(300);
  game.setWeapon("weapon1");
  tapItem("weapon2");
  EXPECT_NE(textOf("lblCurrentDesc").find("Attack +3"), std::string::npos) << textOf("lblCurrentDesc");
}

TEST_F(Bag, UseClosesWithTheItem) {
  open({{"currentScene", "game"}, {"enableUse", true}});
  tapItem("item1");
  tapOn(*find("btnUse"));
  ms(500);
  // Exactly one event is expected, carrying the id of the item to use.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], (nlohmann::json{{"itemId", "item1"}}));
}

TEST_F(Bag, PagesHeldWithinTheBags) {
  settings.set(cst::KEY_BAGCOUNT, 3);
  // Page 5 was remembered but only 3 bags exist, so the dialog opens on page 3. Next stays there,
  // and three taps on Prev go 2, 1, 1.
  settings.set("inventroy.last", 5);
  open({{"currentScene", "hall"}});
  EXPECT_EQ(dialog()->pageIdx, 3);
  EXPECT_EQ(textOf("lblPageIdx"), "3 / 3");
  tapOn(*find("btnNext"));
  EXPECT_EQ(dialog()->pageIdx, 3);
  tapOn(*find("btnPrev"));
  tapOn(*find("btnPrev"));
  tapOn(*find("btnPrev"));
  EXPECT_EQ(dialog()->pageIdx, 1);
  EXPECT_EQ(settings.getInt("inventroy.last"), 1);
  EXPECT_EQ(settings.getInt("achi.27"), 3);
}

TEST_F(Bag, BuyingABag) {
  settings.set(cst::KEY_BAGCOUNT, 2);
  settings.set(cst::KEY_COINS, 3500);
  open({{"currentScene", "hall"}});
  tapOn(*find("btnGetMore"));
  ms(400);
  // This OK confirms the purchase: two bags owned make the price 2 × 1500, and 3500 - 3000 leaves
  // 500.
  tapOn(*find("btnOk"));
  ms(400);
  EXPECT_EQ(game.getBagCount(), 3);
  EXPECT_EQ(game.getCoins(), 500);
  tapOn(*find("btnOk"));  // the success box rebuilds the page
  ms(400);
  EXPECT_EQ(textOf("lblPageIdx"), "1 / 3");
}

}  // namespace
