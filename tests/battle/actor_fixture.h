/*
 * Lets the battle actors be tested without the real game model or a window. A test sets FakeGame's
 * plain fields, which the getters hand to the actors, and afterwards reads the lists and maps in
 * which the other overrides noted each request. ActorWorld supplies the surroundings: a headless
 * engine, keyframe chains running on its tweens, a layer on its stage and one shared FakeGame.
 * Callbacks for a closed talk are stored and not run, so the test decides when a talk ends.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/actor_game.h"
#include "core/transitionSP.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"

namespace qm::test {

// A game model of plain fields that records what the actors ask of it.
struct FakeGame final : ActorGame {
  double hpValue = 100, atkValue = 20;
  std::vector<int> equipped;  // spell ids equipped
  std::array<int, 4> spells{};
  std::map<int, SpellRecord> spellTable;
  std::map<int, MonsterRecord> monsters;
  std::string weapon;
  int lvl = 5, factor = 2;
  bool levelUp = false;
  std::map<int, bool> tours;
  std::vector<std::pair<int, std::function<void()>>> openTalks;
  std::vector<std::pair<std::string, int>> given;
  std::vector<std::string> sounds, tips;
  std::map<std::string, double> totals;
  std::map<int, double> achiAdded, achiSet;
  bool god = false;
  std::string skin;
  std::vector<EffectOptions> effects;  // every effect asked for

  double fixedHP() override { return hpValue; }
  double fixedAtk() override { return atkValue; }
  bool spellEquipped(int id) override { return std::find(equipped.begin(), equipped.end(), id) != equipped.end(); }
  std::array<int, 4> equippedSpells() override { return spells; }
  // The pointer leads into spellTable itself: it stays valid while other ids are added, but not
  // once this entry is erased. An unknown id gives null.
  const SpellRecord* spell(int id) override {
    auto it = spellTable.find(id);
    return it == spellTable.end() ? nullptr : &it->second;
  }
  std::string weaponImage() override { return weapon; }
  int level() override { return lvl; }
  int expFactor() override { return factor; }
  // The amount is dropped; levelUp alone decides. When it is set, onDone runs before addExp
  // returns; otherwise onDone is discarded without a call.
  bool addExp(double, std::function<void()> onDone) override {
    if (levelUp && onDone) onDone();
    return levelUp;
  }
  // Asking about a number not seen before inserts it as false, so the size of `tours` is no count
  // of finished tours.
  bool tourDone(int n) override { return tours[n]; }
  void showTour(int n, std::function<void()> onClosed) override { openTalks.emplace_back(n, std::move(onClosed)); }
  void finishTour(int n) override { tours[n] = true; }
  void giveItem(const std::string& id, int count) override { given.emplace_back(id, count); }
  const MonsterRecord* monster(int id) override {
    auto it = monsters.find(id);
    return it == monsters.end() ? nullptr : &it->second;
  }
  // Sums from 0, while setAchi overwrites: 5 and then 7 leave 12 here and 7 there.
  void addAchi(int id, double d) override { achiAdded[id] += d; }
  void setAchi(int id, double v) override { achiSet[id] = v; }
  DisplayPtr itemImage(const std::string&) override { return Shape::rect(22, 22); }
  DisplayPtr monsterImage(const MonsterRecord&) override { return Shape::rect(200, 200); }
  DisplayPtr image(const std::string&) override { return Shape::rect(40, 40); }
  // The request is recorded even without a layer; the returned shape then has no parent from here.
  // The "effect:" id lets a test find the node with findById.
  DisplayPtr effect(const EffectOptions& o) override {
    effects.push_back(o);
    auto fx = Shape::rect(o.width, o.height);
    fx->id = "effect:" + o.name;
    if (o.layer) o.layer->insert(fx);
    return fx;
  }
  std::string text(const std::string& key) override { return "[" + key + "]"; }
  void tip(const std::string& key, const std::string& v) override { tips.push_back(key + ":" + v); }
  void sound(const std::string& id) override { sounds.push_back(id); }
  bool godMode() override { return god; }
  std::string roleModel() override { return skin; }
  void addTotal(const std::string& key, double a) override { totals[key] += a; }
  [[nodiscard]] int soundCount(const std::string& id) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
  }
};

// A headless engine with keyframe chains, and a scene layer to put nodes in.
struct ActorWorld {
  // Members are built in this order and destroyed in reverse: `chains` needs the engine's tweens
  // and `layer` its stage, so the engine must stay first.
  Engine engine{{.headless = true, .windowWidth = 640, .windowHeight = 1136}};
  transitionSP chains{engine.tweens()};
  // The comma expression runs bind while the members are being built, after `chains` exists and
  // before `layer` and `game`; the stored value is just true.
  bool bound = (transitionSP::bind(&chains), true);
  GroupPtr layer = Group::create(engine.stage());
  std::shared_ptr<FakeGame> game = std::make_shared<FakeGame>();
  // A talk left open holds its actor, which holds the game: let go of both.
  ~ActorWorld() { game->openTalks.clear(); }

  static std::shared_ptr<Text> label(const std::string& id) {
    auto t = Text::create({.text = ""});
    t->id = id;
    return t;
  }
  static GroupPtr group(const std::string& id) {
    auto g = Group::create();
    g->id = id;
    return g;
  }
  [[nodiscard]] static std::string text(const GroupPtr& root, const std::string& id) {
    auto t = std::dynamic_pointer_cast<Text>(root->findById(id));
    return t ? t->text() : "<none>";
  }
};

}  // namespace qm::test
