#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "game/game_data.h"
#include "platform/display/display_object.h"

struct EffectOptions;

namespace qm {

// The little the actors and the spell bar need from the game model, so they can be shown and
// tested without the whole of it. `ModelActorGame` is the game's own.
class ActorGame {
 public:
  virtual ~ActorGame() = default;
  // Hero values (full HP and base attack before the passive spells' factors).
  [[nodiscard]] virtual double fixedHP() = 0;
  [[nodiscard]] virtual double fixedAtk() = 0;
  [[nodiscard]] virtual bool spellEquipped(int spellId) = 0;
  [[nodiscard]] virtual std::array<int, 4> equippedSpells() = 0;
  [[nodiscard]] virtual const SpellRecord* spell(int id) = 0;
  // The image name of the equipped weapon's item, "" without a weapon.
  [[nodiscard]] virtual std::string weaponImage() = 0;
  [[nodiscard]] virtual int level() = 0;
  [[nodiscard]] virtual int expFactor() = 0;
  // True when a level was gained; onDone then runs after the level-up dialog.
  virtual bool addExp(double amount, std::function<void()> onDone) = 0;
  // Talks: whether one was finished; show one and call onClosed when the player closes it.
  [[nodiscard]] virtual bool tourDone(int n) = 0;
  virtual void showTour(int n, std::function<void()> onClosed) = 0;
  virtual void finishTour(int n) = 0;
  virtual void giveItem(const std::string& itemId, int count) = 0;
  [[nodiscard]] virtual const MonsterRecord* monster(int id) = 0;
  virtual void addAchi(int id, double delta) = 0;
  virtual void setAchi(int id, double value) = 0;
  // Images: an item-icon frame, a monster's picture, a resource image by logical name.
  [[nodiscard]] virtual DisplayPtr itemImage(const std::string& name) = 0;
  [[nodiscard]] virtual DisplayPtr monsterImage(const MonsterRecord& monster) = 0;
  [[nodiscard]] virtual DisplayPtr image(const std::string& name) = 0;
  // A playing frame-strip effect put into options.layer (mgr_game::addEffect).
  virtual DisplayPtr effect(const EffectOptions& options) = 0;
  // Texts and feedback.
  [[nodiscard]] virtual std::string text(const std::string& key) = 0;
  virtual void tip(const std::string& key, const std::string& value) = 0;
  virtual void sound(const std::string& id) = 0;
  // Settings the actors read: "god", "role.model"; totals they add to.
  [[nodiscard]] virtual bool godMode() = 0;
  [[nodiscard]] virtual std::string roleModel() = 0;
  virtual void addTotal(const std::string& key, double amount) = 0;
};

// Over mgr_game, mgr_settings, mgr_lang and the resource tree.
class ModelActorGame final : public ActorGame {
 public:
  double fixedHP() override;
  double fixedAtk() override;
  bool spellEquipped(int spellId) override;
  std::array<int, 4> equippedSpells() override;
  const SpellRecord* spell(int id) override;
  std::string weaponImage() override;
  int level() override;
  int expFactor() override;
  bool addExp(double amount, std::function<void()> onDone) override;
  bool tourDone(int n) override;
  void showTour(int n, std::function<void()> onClosed) override;
  void finishTour(int n) override;
  void giveItem(const std::string& itemId, int count) override;
  const MonsterRecord* monster(int id) override;
  void addAchi(int id, double delta) override;
  void setAchi(int id, double value) override;
  DisplayPtr itemImage(const std::string& name) override;
  DisplayPtr monsterImage(const MonsterRecord& monster) override;
  DisplayPtr image(const std::string& name) override;
  DisplayPtr effect(const EffectOptions& options) override;
  std::string text(const std::string& key) override;
  void tip(const std::string& key, const std::string& value) override;
  void sound(const std::string& id) override;
  bool godMode() override;
  std::string roleModel() override;
  void addTotal(const std::string& key, double amount) override;
};

}  // namespace qm
