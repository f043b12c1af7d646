#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/actor_game.h"
#include "battle/effect_burst.h"
#include "battle/gameengine.h"
#include "battle/keyframes.h"
#include "battle/obj_monsterrole.h"
#include "battle/obj_selfrole.h"
#include "battle/obj_spellbar.h"
#include "core/asprite.h"
#include "toolkit/layout_dialog.h"
#include "game/game_data.h"
#include "game/obj_item.h"
#include "platform/core/engine.h"
#include "platform/native/app_events.h"

// The battle: one dungeon floor of three monsters, or an endless survival run. Tiles the
// player clears become the hero's action; the monster counts its round down and answers.
// Everything after a tap is a chain of completions; the guards (monster alive, skill running,
// victory, defeat, kill handled) are what keeps overlapping chains apart.
class scn_game final : public LayoutScene {
 public:
  scn_game();
  ~scn_game() override;

  void onCreate(const qm::SceneEvent& e) override;
  void onShow(const qm::SceneEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;
  bool onEvent(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;

  // ---- State other code (and tests) read ----
  bool built = false;
  bool survivalmode = false;
  int dungeonId = 0;
  int floorId = 0;
  DungeonRecord currentDungeonData;
  int level = 1;
  int combo = 0;
  bool isVictory = false, isDefeated = false;
  bool monsterSpelling = false;
  std::string lastClearedItem;
  int lastSpellId = 0;

  std::shared_ptr<qm::HeroActor> selfRole;
  std::shared_ptr<qm::MonsterActor> monsterRole;
  qm::BoardPtr ge;
  std::shared_ptr<qm::SpellBar> spellBar;
  // The scene under test (nullptr when no battle is shown).
  static scn_game* current();

  // ---- Turn loop ----
  void doPause(const std::string& reason);
  void doResume(const std::string& reason);
  void onRoleActionFinished();
  void checkIfVictory();
  void goVictory();
  void goDefeated();
  void rebornNewMonster();
  int getNewMonsterId();
  void onLevelUpDone();

  // ---- Tiles, spells, skills, items ----
  void onItemClear(const std::string& kind, int count);
  void spell(int slot);
  // The flash attack: a flash over the board, then the sword tiles cleared by type.
  void spellFlash();
  void monsterSpell(int skill, int strength, std::function<void()> done);
  void useItem(const std::string& itemId);

  // ---- Rewards ----
  bool dropItem();
  std::optional<std::string> getAwardItem(bool guaranteed);
  void monsterDieAddExp();
  void victoryAddExp();
  void onDroppedItemClick(const std::shared_ptr<ItemView>& view, const std::string& itemId);

 private:
  // Guards a callback: it does nothing once the scene is gone.
  std::function<void()> alive(std::function<void()> fn) const;
  void after(double ms, std::function<void()> fn);

  void changeBG();
  void clearBG(std::function<void()> callback);
  qm::GroupPtr getTorchAni(const std::string& style);
  void updateLevel();
  void showLayerLevel();
  void openPause(const std::string& effect);
  std::vector<std::string> boardIcons(const std::vector<std::string>& icons) const;
  void onNoMoreTap();
  void startTutorial();
  void startTutorialStep(int n);
  void firstKillTalk();
  void talk(int n, std::function<void()> onFinished);

  void showAtkPercent(int count, std::function<void(double)> onShown);
  void showCoinsAdded(int count);
  void addCoins(long long n);
  void dropCoins(int c);
  void showItemTip();
  void hideItemTip();
  // A frame strip "images/ani_<name>.png" played once; done after ms whether it could be
  // drawn or not, so missing art never stops a battle.
  void playFx(qm::Group& layer, const std::string& name, int frameSize, int frames, double ms, double x,
              double y, double xScale, double yScale, double alpha = 1, std::function<void()> done = {});
  void fxOnMonster(const std::string& name, int frames, double ms, double scale, std::function<void()> done = {});
  void fxOnHero(const std::string& name, int frameSize, int frames, double ms, double scale,
                std::function<void()> done = {});
  // An animation of the sprite data played once in `layer`; done when it ends, or at once when
  // it cannot be drawn.
  void playAnim(qm::Group& layer, const std::string& name, qm::Point at, double scale, std::function<void()> done,
                double alpha = 1, double rotation = 0);
  void animOnMonster(const std::string& name, double scale, std::function<void()> done);
  void animOnHero(const std::string& name, double scale, std::function<void()> done, double dx = 0,
                  double rotation = 0);
  // The sweeping banner of a spell or skill image; done when it has gone.
  void sweepBanner(const std::string& image, bool fromRight, std::function<void()> done = {});
  [[nodiscard]] qm::Point heroPoint() const;
  [[nodiscard]] qm::Point monsterPoint() const;
  qm::Group& layerBG() const;
  [[nodiscard]] double randomBetween(int lo, int hi) const;

  // Spells.
  void castEffect(const qm::SpellSlot& slot);
  void spellDamage(const SpellRecord& spell, const std::string& bonusItem, std::function<void()> thenEnd,
                   bool checkVictory = true);
  void endSpell();
  void onSpellFinished();
  void fireCounterAttack();
  void airBlock();
  int vanishKind(const std::string& kinds);
  // Skills.
  bool skillFires(int skill, int strength) const;
  void skillWork(int skill, int strength, std::function<void()> finish);
  void changeRandom(int n, const std::string& kind, bool soundEach);
  void changeKind(const std::string& from, const std::string& to, std::optional<int> n);

  std::shared_ptr<qm::ActorGame> actorGame_;
  std::shared_ptr<qm::EffectBurst> eff_steal_, eff_ghostfire_, eff_brick_, eff_sick_, eff_thorn_;
  qm::DisplayPtr newBG_;
  qm::GroupPtr torch_[3];
  qm::KeyframeHandle itemTipTrans_, levelTrans_;
  std::shared_ptr<bool> token_;
  bool deathHandled_ = false;
  bool itemInFlight_ = false;
  AnimSpritePtr tourSprite_;
  std::function<void(int)> tutorialStep_;
  qm::AppEvents::Handle lifeCycle_ = 0;
};

void registerBattleScene(qm::Engine& engine);
