#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/asprite.h"
#include "core/managed.h"
#include "game/game_data.h"
#include "game/sheet_descriptor.h"
#include "platform/display/group.h"
#include "platform/display/sprite.h"

class TuiNode;
class TimedTask;
class TuiLabelBase;

// One stack of a bag.
struct BagEntry {
  std::string name;     // item id
  long long count = 0;  // above 0
};

// Where an item's stack lies: bag number and 1-based position in it.
struct InventoryEntry {
  int bagIdx = 0;
  int posIdx = 0;
  std::string name;
  long long count = 0;
};

// One running craft.
struct CraftTask {
  std::string name;         // craft id
  long long beginTime = 0;  // whole seconds of the clock
  int ret = 1;              // 1-based index among the craft's result options
  int count = 1;
};

// A one-shot (or endless) frame-strip effect: "images/ani_<name>.png" cut into `count` frames.
struct EffectOptions {
  std::string name;
  int width = 0, height = 0;  // one frame of the strip
  int count = 1;              // frames in the strip
  int start = 1;
  int endCount = 0;           // frames played from `start`; 0: `count`
  double time = 0;            // milliseconds for one pass
  int loop = 1;               // passes; 0 plays without end
  std::string loopDirection = "forward";
  qm::Group* layer = nullptr;
  double x = 0, y = 0;
  double xScale = 1, yScale = 1;
  double alpha = 1;
  std::function<void()> onFinished;  // after the last pass of a finite effect
};

// The game model: the data tables, and every rule over the hero's lasting state. Nothing of
// the hero is cached here: each read goes to the settings store and each change is written
// through at once.
class mgr_game final : public Managed<mgr_game> {
 public:
  mgr_game();
  ~mgr_game();

  // ---- Tables and first run ----
  // Loads the tables through the resource loader, logs every problem, then writes the
  // first-run defaults.
  void init();
  void init(const JsonReader& read);
  void initSave();
  void set(const std::string& key, const nlohmann::json& value);
  void setDefault(const std::string& key, const nlohmann::json& value);

  [[nodiscard]] const GameData& data() const { return data_; }
  [[nodiscard]] const std::map<int, DungeonRecord>& dungeonData() const { return data_.dungeonData; }
  [[nodiscard]] const std::map<std::string, ItemRecord>& itemsData() const { return data_.itemsData; }
  [[nodiscard]] const std::map<int, MonsterRecord>& monsterData() const { return data_.monsterData; }
  [[nodiscard]] const std::map<int, LevelRecord>& propertiesData() const { return data_.propertiesData; }
  [[nodiscard]] const std::map<int, CraftRecord>& craftData() const { return data_.craftData; }
  [[nodiscard]] const std::vector<ShopRow>& shopData() const { return data_.shopData; }
  [[nodiscard]] const std::map<int, SpellRecord>& spellData() const { return data_.spellData; }
  [[nodiscard]] const std::map<int, AchievementRecord>& achiData() const { return data_.achiData; }
  [[nodiscard]] const std::map<int, TributeRecord>& tributeData() const { return data_.tributeData; }

  // Lookups that log an unknown id (once per id) and give nullptr instead of failing.
  [[nodiscard]] const ItemRecord* findItem(const std::string& id) const;
  [[nodiscard]] const MonsterRecord* findMonster(int id) const;
  [[nodiscard]] const DungeonRecord* findDungeon(int id) const;
  [[nodiscard]] const SpellRecord* findSpell(int id) const;
  [[nodiscard]] const CraftRecord* findCraft(const std::string& id) const;
  [[nodiscard]] const LevelRecord* findLevel(int level) const;
  [[nodiscard]] const TributeRecord* findTribute(int id) const;

  // ---- Hero progression ----
  [[nodiscard]] int getLevel() const;  // 1..60
  [[nodiscard]] double getExp() const;
  [[nodiscard]] double getAtk() const;
  [[nodiscard]] double getHP() const;
  void addAtk(double n);
  void addHP(double n);
  [[nodiscard]] double getEquipmentAtk();
  [[nodiscard]] double getEquipmentHP();
  [[nodiscard]] double getFixedAtk();
  [[nodiscard]] double getFixedHP();
  [[nodiscard]] double getLevelUpExp() const;
  // Of the given level; 0: the hero's.
  [[nodiscard]] double getLevelUpAtk(int level = 0) const;
  [[nodiscard]] double getLevelUpHP(int level = 0) const;
  // True when a level was gained; `onDone` then runs after the player's choice.
  bool addExp(double amount, std::function<void()> onDone = {});
  void showLevelUp(std::function<void()> onDone);
  // The level whose gain the level-up dialog offers: the hero's level, or an earlier one whose
  // choice was left open.
  [[nodiscard]] int offeredLevel() const { return offeredLevel_ > 0 ? offeredLevel_ : getLevel(); }
  // Choices left open when the game stopped with the level-up dialog shown, oldest level first;
  // offered one after another, `onDone` after the last. False (and no `onDone`) when none is owed.
  [[nodiscard]] int owedLevelUps() const;
  bool offerOwedLevelUps(std::function<void()> onDone = {});

  // An empty id empties the slot.
  void setWeapon(const std::string& id);
  void setArmor(const std::string& id);
  void setShield(const std::string& id);
  void setJewel(const std::string& id);
  void setShoes(const std::string& id);
  // "" when the slot is empty.
  [[nodiscard]] std::string getWeapon() const;
  [[nodiscard]] std::string getArmor() const;
  [[nodiscard]] std::string getShield() const;
  [[nodiscard]] std::string getJewel() const;
  [[nodiscard]] std::string getShoes();  // fills an empty slot with "shoes1" first
  // The slot's item id for an equipment type 2..5, "" otherwise.
  [[nodiscard]] std::string getEquipped(int itemType) const;
  void setEquipped(int itemType, const std::string& id);

  [[nodiscard]] std::array<int, 4> getEquipedSpells() const;
  [[nodiscard]] bool checkSpellEquiped(int spellId) const;
  void equipSpell(int slot, int spellId);
  [[nodiscard]] double getSpellDamage(double atk, int spellId) const;
  [[nodiscard]] bool isDoubleExp() const { return true; }
  [[nodiscard]] bool isDoubleCoins() const { return true; }
  [[nodiscard]] int getExpTimes() const { return 2; }
  [[nodiscard]] int getCoinsTimes() const { return 2; }

  // ---- Bags ----
  [[nodiscard]] int getBagCount() const;  // 0..cst::MAX_BAGS
  std::vector<BagEntry> getBagList(int n);
  void saveBagList(const std::vector<BagEntry>& list, int n);
  std::map<std::string, InventoryEntry> getInventroyList();
  bool insertToInventroy(const std::string& itemId, long long n = 1);
  bool removeFromInventroy(const std::string& itemId, long long n = 1);
  long long getCountFromInventroy(const std::string& itemId);
  long long getItemCount(const std::string& itemId) { return getCountFromInventroy(itemId); }
  void organizeInventroy();

  // ---- Coins, achievements, talk flags ----
  [[nodiscard]] long long getCoins() const;  // never below 0
  std::optional<AchievementRecord> getAchi(int id);
  void setAchi(int id, double value);
  void addAchi(int id, double delta);
  int getDungeonPercent(int dungeonId);
  [[nodiscard]] bool getMonsterUnlocked(int id) const;
  [[nodiscard]] bool getTour(int n) const;
  void finishTour(int n);

  // Shows one tip: the language text of `key` with up to seven values filled in.
  template <class... V>
  void showtip(const std::string& key, const V&... values) {
    showtipValues(key, {tipValue(values)...});
  }
  void showtipValues(const std::string& key, const std::vector<std::string>& values);
  // The language text of a key ("" when missing).
  [[nodiscard]] std::string lang(const std::string& key) const;

  // Shows getCoins() in the "lblCoins" label of `hud`, at once or counting (500 ms, 100 ms for
  // a change below 10 and for every decrease). The count stops when the label is removed.
  void updateCoinsHud(TuiNode& hud, bool animate);

  // Talk n ("tour.<n>"): the plain overlay unless the talk is done; the ghost overlay always.
  // `onFinished` gets the overlay group; it marks the talk done with finishTour when it wants.
  using TalkDone = std::function<void(qm::Group& overlay)>;
  void showTour(int n, TalkDone onFinished = {});
  void showTour2(int n, TalkDone onFinished = {});

  // ---- Images ----
  // Builds the item-icon and monster sheets from their descriptors; logs what is missing.
  void initImages();
  std::optional<SheetDescriptor> texture_icon, texture_monster;
  qm::ImageSheetPtr iconSheet, monsterSheet;
  qm::SpriteSequence iconSequenceData, monsterSequenceData;
  // A new sprite showing one frame; its width() and height() are the frame's. A name the
  // sheet lacks gives an empty image and one log line.
  qm::ImagePtr getItemImage(const std::string& frame);
  qm::ImagePtr getMonsterImage(int monsterId);
  // A new playing sprite; a finite one removes itself after its last pass and then calls
  // `onFinished`, unless its owner removed it first.
  qm::SpritePtr addEffect(const EffectOptions& options);
  // The frame/module sprites of "dat/sprite.jsn" (the battle's and the talks' animations).
  SpriteDataPtr spriteData;

  // ---- Drops ----
  // An item id, or "" for nothing; `list` holds item ids separated by ",".
  std::string getRandomItem(const std::string& list);
  std::string getMonsterRandomItem(int monsterId);
  // A whole number from lo to hi, both included, from the game's one random stream.
  static int randomInt(int lo, int hi);

  // ---- Crafting records ----
  std::vector<std::string> getCraftList() const;
  void saveCraftList(const std::vector<std::string>& list);
  void addNewCraft(const std::string& craftId);
  [[nodiscard]] bool isLearnedCraft(const std::string& craftId) const;
  // In stored order.
  std::vector<CraftTask> getTaskList() const;
  void saveTaskList(const std::vector<CraftTask>& list);
  void addNewTask(const std::string& craftId, int count = 1);
  std::optional<CraftTask> getTaskByCraftId(const std::string& craftId) const;
  void finishTaskByCraftId(const std::string& craftId);
  void removeTaskByCraftId(const std::string& craftId);
  void setNotifications(const std::string& text, int seconds);

  // ---- Console ----
  std::vector<std::string> consoleHistory;
  std::vector<std::string> cmdHistoryList;
  void log(const std::string& text) { consoleHistory.push_back(text); }

  // ---- What the model shows and what it talks to; the views and the platform install the
  // real ones, tests replace them ----
  // Presents a tip: the language key and the values to fill into it.
  std::function<void(const std::string& key, const std::vector<std::string>& values)> tipView;
  // Opens the level-up dialog; the dialog calls `choose` with "atk" or "hp" once.
  std::function<void(std::function<void(const std::string& choice)> choose)> levelUpView;
  // Opens a talk overlay: kind 1 the plain one, 2 the ghost one.
  std::function<void(int kind, const std::string& text, TalkDone onFinished)> talkView;
  // Plays a sound effect by id (the audio manager's when bound); stops the music.
  std::function<void(const std::string& id)> sound;
  std::function<void()> stopMusic;
  void playSound(const std::string& id) const;
  std::function<long long()> clockSeconds;

 private:
  static std::string tipValue(const std::string& v) { return v; }
  static std::string tipValue(const char* v) { return v; }
  template <class N>
  static std::string tipValue(N v) {
    if constexpr (std::is_floating_point_v<N>) {
      if (v == static_cast<long long>(v)) return std::to_string(static_cast<long long>(v));
    }
    return std::to_string(v);
  }

  struct CoinCount {
    std::weak_ptr<TuiLabelBase> label;
    double shown = 0;
    std::shared_ptr<TimedTask> task;
  };
  std::vector<CoinCount> coinCounts_;
  GameData data_;
  void offerLevelUp(int level, std::function<void()> onDone);
  void setOwedLevelUps(int n, bool noSave = false);
  int offeredLevel_ = 0;
  std::vector<int> openLevels_;  // levels whose dialog of this run is not yet answered
};
