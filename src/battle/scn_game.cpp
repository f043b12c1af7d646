/*
 * Builds a battle scene from its entry parameters, passes button and overlay events on, and draws
 * its backgrounds, torches and effects. onCreate makes the hero, the monster and the board in that
 * order and sets `built` last; the event handlers test that flag, so a scene that failed halfway
 * stays inert. Delayed work goes through alive(), which ties a callback to `token_`, and onDestroy
 * drops the token first. The effect helpers take a `done` callback and call it even when the art
 * is missing, so a chain of actions can go on.
 */
#include "battle/scn_game.h"

#include <cmath>

#include "battle/tile_images.h"
#include "core/asprite.h"
#include "core/mgr_audio.h"
#include "toolkit/mgr_popup.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/display/image_sheet.h"
#include "platform/display/sprite.h"

using namespace qm;

namespace {

// Set once onCreate has accepted its parameters. It is cleared only by the scene it points to, so
// an old scene destroyed late does not wipe out its successor.
scn_game* g_current = nullptr;

// Drops spaces and skips empty fields: "120, 300" gives "120" and "300", while an empty string
// gives an empty list.
std::vector<std::string> splitList(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (c != ' ') {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

// An empty id only stops the current music.
void music(const std::string& id) {
  if (!mgr_audio::bound()) return;
  mgr_audio::instance().stopMusic();
  if (!id.empty()) mgr_audio::instance().playMusic(id);
}

}  // namespace

scn_game::scn_game() : LayoutScene("scn_game.tui") {}
scn_game::~scn_game() {
  if (g_current == this) g_current = nullptr;
}

scn_game* scn_game::current() { return g_current; }

// The callback keeps a weak reference to `token_` and does nothing once onDestroy has reset it. A
// wrapper made before onCreate sets the token would never run its function. An empty function is
// allowed.
std::function<void()> scn_game::alive(std::function<void()> fn) const {
  std::weak_ptr<bool> w = token_;
  return [w, fn = std::move(fn)] {
    if (w.lock() && fn) fn();
  };
}

void scn_game::after(double ms, std::function<void()> fn) {
  qm::Engine::current().timers().performWithDelay(ms, [f = alive(std::move(fn))](int) { f(); }, 1, this);
}

double scn_game::randomBetween(int lo, int hi) const { return mgr_game::randomInt(lo, hi); }

// Falls back to the layout root, so callers always get a group to draw in as long as `tui` exists.
qm::Group& scn_game::layerBG() const {
  auto g = std::dynamic_pointer_cast<qm::Group>(tui->tui_all("layerBG"));
  return g ? *g : *tui;
}

void scn_game::onCreate(const qm::SceneEvent& e) {
  // Without parameters nothing is built, and the later events find nothing to act on.
  if (!e.params.is_object() || !mgr_game::bound()) {
    logWarn("scn_game: entered without battle parameters; nothing is built");
    return;
  }
  qm::preloadBattleAssets();
  mgr_game& game = mgr_game::instance();
  survivalmode = e.params.value("survivalmode", false);
  if (!survivalmode) {
    dungeonId = e.params.value("id", 0);
    floorId = e.params.value("floorId", 0);
    const DungeonRecord* d = game.findDungeon(dungeonId);
    // The order of the tests matters: the floor must be known to lie in 1 to 9 before it is used
    // as an index.
    if (!d || floorId < 1 || floorId > 9 || d->floorMonsters[floorId].size() < 3) {
      logWarn("scn_game: no floor " + std::to_string(floorId) + " in dungeon " + std::to_string(dungeonId));
      return;
    }
    currentDungeonData = *d;
  }
  // Must come before the first callback is wrapped, since wrappers copy a weak reference to this
  // token.
  token_ = std::make_shared<bool>(true);
  g_current = this;
  actorGame_ = std::make_shared<qm::ModelActorGame>();
  lifeCycle_ = qm::AppEvents::shared().addListener([this](qm::AppEvent ev) {
    if (ev == qm::AppEvent::Suspend) openPause("zoomOutInFade");
  });
  music("battle");
  eff_steal_ = qm::EffectBurst::create(qm::BurstKind::Steal);
  eff_ghostfire_ = qm::EffectBurst::create(qm::BurstKind::GhostFire);
  eff_brick_ = qm::EffectBurst::create(qm::BurstKind::Brick);
  eff_sick_ = qm::EffectBurst::create(qm::BurstKind::Sick);
  eff_thorn_ = qm::EffectBurst::create(qm::BurstKind::Thorn);
  LayoutScene::onCreate(e);
  if (!tui) return;

  level = 1;
  updateLevel();
  selfRole = qm::HeroActor::create(tui->node("layerSelfRole"), actorGame_);
  const int monsterId = getNewMonsterId();
  monsterRole = qm::MonsterActor::create(tui->node("layerMonsterRole"), monsterId, actorGame_);
  // Returning here leaves `built` false, so buttons and overlay events are ignored. onDestroy can
  // still clean up because it checks each part before releasing it.
  if (!selfRole || !monsterRole) {
    logWarn("scn_game: hero or monster " + std::to_string(monsterId) + " could not be made");
    return;
  }
  if (auto hud = tui->node("layerCoinsHud")) game.updateCoinsHud(*hud, true);

  auto options = std::make_shared<qm::BoardOptions>();
  options->icons = boardIcons(monsterRole->icons);
  options->extraIcons = monsterRole->extraIcons;
  options->brick = "brick";
  options->sword = actorGame_->weaponImage();
  if (options->sword.empty()) options->sword = "fist";
  // Checks the token itself because alive() wraps only functions without arguments.
  options->onItemClear = [f = std::weak_ptr<bool>(token_), this](const std::string& kind, int count,
                                                                  std::optional<bool>) {
    if (f.lock()) onItemClear(kind, count);
  };
  options->onNoMoreTap = alive([this] { onNoMoreTap(); });
  ge = qm::Board::create();
  ge->init(options);
  ge->start();
  const auto size = qm::Engine::current().contentSize();
  if (auto layer = std::dynamic_pointer_cast<qm::Group>(tui->tui_all("layerGame"))) {
    const double w = ge->getWidth();
    ge->x = (size.width - w) / 2;
    ge->y = -30;
    // A board wider than the screen is shrunk to fit: at width 800 on a 640 screen the scale is
    // 0.8 and x becomes (640 - 0.8 * 800) / 2 = 0. A 560 wide board keeps its size and starts at x
    // = 40.
    if (w > size.width) {
      ge->setScale(size.width / w);
      ge->x = (size.width - ge->xScale * w) / 2;
    }
    layer->insert(ge);
  }
  // Both calls are needed. On the first there is no old background, so clearBG runs the callback
  // at once and then removes the torches it has just made. The second call fades the first image
  // out, and its callback places the torches 500 ms later, after that removal, so they stay.
  changeBG();
  changeBG();
  for (const char* id : {"layerItemTip", "layerAttackPercent", "layerAttackCombo", "layerCoins", "layerLevel"})
    if (auto n = tui->tui_all(id)) n->alpha = 0;
  combo = 0;
  isVictory = isDefeated = false;
  if (survivalmode) showLayerLevel();
  // The flash attack waits for a combo, which nothing raises yet.
  if (auto flash = tui->tui_all("btnFlash")) flash->isVisible = false;
  spellBar = qm::SpellBar::create(tui->node("layerSkill"), actorGame_);
  // Set last, as the sign that the hero, the monster, the board and the spell bar have been set
  // up.
  built = true;
}

// Works on a copy, so the monster's own icon list keeps "fire_s" even when the board gets "sword"
// in its place.
std::vector<std::string> scn_game::boardIcons(const std::vector<std::string>& icons) const {
  std::vector<std::string> out = icons;
  if (actorGame_ && actorGame_->spellEquipped(5))
    for (auto& s : out)
      if (s == "fire_s") s = "sword";
  return out;
}

void scn_game::onShow(const qm::SceneEvent& e) {
  if (!built || e.phase != "will") return;
  startTutorial();
}

void scn_game::onDestroy(const qm::SceneEvent& e) {
  // Dropped first, so callbacks set off by the teardown below, or still waiting in timers, find
  // the scene gone.
  token_.reset();
  if (g_current == this) g_current = nullptr;
  if (lifeCycle_) qm::AppEvents::shared().removeListener(lifeCycle_);
  lifeCycle_ = 0;
  if (spellBar) spellBar->uninit();
  itemTipTrans_.cancel();
  levelTrans_.cancel();
  if (selfRole) selfRole->uninit();
  if (monsterRole) monsterRole->uninit();
  // The empty callback selects immediate removal; a fade would outlive the scene.
  clearBG({});
  if (ge) ge->uninit();
  for (auto* b : {&eff_steal_, &eff_ghostfire_, &eff_brick_, &eff_sick_, &eff_thorn_})
    if (*b) (*b)->uninit();
  if (tourSprite_) {
    tourSprite_->stop();
    tourSprite_->removeSelf();
  }
  LayoutScene::onDestroy(e);
}

bool scn_game::onEvent(const qm::SceneEvent& e) {
  auto o = OverlayEvent::from(e);
  if (!o || !built) return false;
  if (o->name == "overlayBegan") {
    music("");
  } else if (o->name == "overlayEnded") {
    music("battle");
    // The inventory hands back the chosen item through the parameters of its closing event.
    // Closing it without a choice carries no usable id and only restarts the music.
    if (o->sceneName == "pop_inventroy" && o->params.is_object() && o->params.contains("itemId") &&
        o->params["itemId"].is_string())
      useItem(o->params["itemId"].get<std::string>());
  }
  return true;
}

void scn_game::openPause(const std::string& effect) {
  if (!built || !mgr_popup::bound()) return;
  // A result dialog stays where it is: the pause dialog's retreat would skip its coins.
  if (isVictory || isDefeated) return;
  // Keeps dialogs from stacking, for instance when the app is suspended while the pause dialog is
  // already open.
  for (const auto& name : mgr_popup::instance().openDialogs())
    if (name == "pop_paused" || name == "pop_victory" || name == "pop_defeated") return;
  PopupOptions o;
  o.isModal = true;
  o.bgalpha = 0.75;
  o.effect = effect;
  o.time = 300;
  mgr_popup::instance().show("pop_paused", o);
}

void scn_game::onButton(const std::string& id, const TuiEvent&) {
  if (!built) return;
  if (id == "btnPause") {
    playGameSound("click");
    openPause("fade");
  } else if (id == "btnInventroy") {
    playGameSound("click");
    PopupOptions o;
    o.isModal = true;
    o.bgalpha = 0.75;
    o.effect = "fromTop";
    o.time = 300;
    // Items can be used only while the monster lives and no earlier item is still in flight.
    o.params = {{"currentScene", "game"}, {"enableUse", monsterRole && monsterRole->hp > 0 && !itemInFlight_}};
    mgr_popup::instance().show("pop_inventroy", o);
  } else if (id.rfind("btnSpell", 0) == 0 && id.size() == 9) {
    // "btnSpell" has eight characters, so the ninth is the slot digit: "btnSpell3" calls spell(3).
    // The length test above rejects longer ids.
    spell(id[8] - '0');
  } else if (id == "btnFlash") {
    if (mgr_game::bound()) mgr_game::instance().finishTour(9);
    if (!ge || ge->isPaused()) return;
    spellFlash();
    // Nothing counts a combo yet, so a press clears only what a combo has earned.
    const std::string kind = ge->getCubesByType(std::string("sword_fire")).empty() ? "sword" : "sword_fire";
    if (combo > 0) ge->clearByType(kind, combo);
    combo = 0;
  }
}

void scn_game::spellFlash() {
  playGameSound("flash");
  const auto size = qm::Engine::current().contentSize();
  playFx(view(), "flash", 192, 15, 1000, size.width / 2, size.height / 2, 5, 5, 1);
}

void scn_game::onNoMoreTap() {
  // A won floor never ends as a defeat: wait while a chain runs, ignore a dead monster.
  if (isVictory || isDefeated || !monsterRole || monsterRole->hp <= 0) return;
  // The verdict is put off while a skill or an item is still working, as either may change the
  // board. The check repeats every 500 ms, through the scene's guarded timer.
  if (monsterSpelling || itemInFlight_) {
    after(500, [this] {
      if (ge && ge->isPaused()) return;  // an action is running; its end checks the board again
      onNoMoreTap();
    });
    return;
  }
  if (mgr_game::bound()) mgr_game::instance().showtip("tip.nomoretap");
  goDefeated();
}

// ---- Background and torches ----

qm::GroupPtr scn_game::getTorchAni(const std::string& style) {
  qm::ImageSheetPtr sheet;
  qm::SpriteSequence seq;
  if (style == "torch") {
    std::vector<qm::SheetFrame> frames;
    // The strip is read from the bottom up: frame 1 starts at y = 11 * 66 = 726 and frame 12 at y
    // = 0.
    for (int k = 1; k <= 12; ++k) frames.push_back({.x = 0, .y = (12 - k) * 66, .width = 26, .height = 66});
    sheet = qm::ImageSheet::create(qm::resourcePath("images/texture_torch.png"), frames);
    seq = {.name = "torchSeq", .start = 1, .count = 12, .time = 1500, .loopCount = 0};
  } else if (style == "fire") {
    sheet = qm::ImageSheet::createGrid(qm::resourcePath("images/fire.png"), 64, 64, 3);
    seq = {.name = "fire", .start = 1, .count = 3, .time = 400, .loopCount = 0};
  } else {
    // An unknown style gives no torch, and changeBG skips that place. A known style whose sheet is
    // missing still returns a group, with at most the light in it.
    return nullptr;
  }
  auto group = qm::Group::create();
  if (sheet) {
    auto sprite = qm::Sprite::create(sheet, {seq});
    sprite->setSequence(seq.name);
    sprite->play();
    sprite->setScale(1.5);
    group->insert(sprite);
  }
  if (auto light = resourceImage("images/light.png")) {
    light->alpha = 0.8;
    group->insert(light);
  }
  return group;
}

void scn_game::clearBG(std::function<void()> callback) {
  if (callback) {
    if (newBG_) {
      auto bg = newBG_;
      // The old image is captured by value, so it stays alive until its fade has ended. It is
      // removed before the callback installs the new one in `newBG_`.
      playKeyframes(bg, {{.ms = 500, .alpha = 0}}, alive([this, bg, callback] {
                      bg->removeSelf();
                      if (newBG_ == bg) newBG_ = nullptr;
                      callback();
                    }));
    } else {
      callback();
    }
  } else if (newBG_) {
    newBG_->removeSelf();
    newBG_ = nullptr;
  }
  // Torches go at once, even while the old background is still fading, and the cleared slots make
  // changeBG create new ones.
  for (auto& t : torch_) {
    if (t) t->removeSelf();
    t = nullptr;
  }
}

void scn_game::changeBG() {
  auto sprBG = tui->tui_all("sprBG");
  auto img = resourceImage("images/" + currentDungeonData.bg);
  // Without the new image the old background and its torches stay as they are.
  if (!img) return;
  auto& layer = layerBG();
  layer.insert(img);
  // The new image goes behind the old one, which then fades away in front of it.
  img->toBack();
  if (sprBG) {
    img->x = sprBG->x;
    img->y = sprBG->y;
  }
  img->alpha = 0;
  playKeyframes(img, {{.ms = 1000, .alpha = 1}});
  // A copy, because the callback may run 500 ms later, when `currentDungeonData` could already
  // hold something else.
  const DungeonRecord dungeon = currentDungeonData;
  clearBG([this, sprBG, img, dungeon] {
    if (sprBG) sprBG->isVisible = false;
    newBG_ = img;
    const std::string places[3] = {dungeon.torch1, dungeon.torch2, dungeon.torch3};
    for (int i = 0; i < 3; ++i) {
      if (!torch_[i]) torch_[i] = getTorchAni(dungeon.torch_style);
      if (!torch_[i]) continue;
      auto anchor = std::dynamic_pointer_cast<qm::Group>(tui->tui_all("layerTorch" + std::to_string(i + 1)));
      if (!anchor) continue;
      anchor->insert(torch_[i]);
      torch_[i]->x = torch_[i]->y = 0;
      auto xy = splitList(places[i]);
      // The place is text such as "120,300". It moves the anchor group, while the torch stays at
      // 0,0 inside it. Fewer than two numbers hide the torch.
      if (xy.size() < 2) {
        torch_[i]->isVisible = false;
        continue;
      }
      torch_[i]->isVisible = true;
      anchor->x = std::atof(xy[0].c_str());
      anchor->y = std::atof(xy[1].c_str());
    }
  });
}

void scn_game::updateLevel() {
  // Each level moves the arrow 72 units from its original x, up to the third: level 2 gives +72,
  // level 3 and above give +144.
  if (auto arrow = tui->node("sprArrow")) arrow->x = arrow->orgX + (std::min(level, 3) - 1) * 72;
}

void scn_game::showLayerLevel() {
  if (auto l = tui->label("lblLevel")) l->setTextParams({level});
  auto layer = tui->tui_all("layerLevel");
  if (!layer) return;
  // A run still going is cancelled first, so that two animations do not drive the same layer's
  // scale and alpha.
  levelTrans_.cancel();
  levelTrans_ = playKeyframes(layer, {{.ms = 0, .scale = 0.5, .alpha = 0},
                                      {.ms = 500, .scale = 1.2, .alpha = 1},
                                      {.ms = 100, .scale = 1},
                                      {.ms = 1000},
                                      {.ms = 200, .scale = 0.5, .alpha = 0}});
}

// ---- Effects ----

void scn_game::playFx(qm::Group& layer, const std::string& name, int frameSize, int frames, double ms, double x,
                      double y, double xScale, double yScale, double alpha, std::function<void()> done) {
  auto sheet = qm::ImageSheet::createGrid(qm::resourcePath("images/ani_" + name + ".png"), frameSize,
                                          frameSize, frames);
  qm::SpritePtr sprite;
  if (sheet) {
    sprite = qm::Sprite::create(sheet, {{.name = name, .start = 1, .count = frames, .time = ms, .loopCount = 1}});
    sprite->setSequence(name);
    sprite->id = "ani_" + name;
    sprite->x = x;
    sprite->y = y;
    sprite->xScale = xScale;
    sprite->yScale = yScale;
    sprite->alpha = alpha;
    layer.insert(sprite);
    sprite->play();
  }
  // The timer, not the sprite, marks the end, so `done` also runs after `ms` when the sheet could
  // not be loaded. If the scene is destroyed before that, neither step runs.
  after(ms, [sprite, done] {
    if (sprite) sprite->removeSelf();
    if (done) done();
  });
}

qm::Point scn_game::heroPoint() const {
  auto n = tui->node("layerSelfRole");
  return n ? qm::Point{n->x, n->y - 80} : qm::Point{150, -700};
}

qm::Point scn_game::monsterPoint() const {
  auto n = tui->node("layerMonsterRole");
  return n ? qm::Point{n->x, n->y} : qm::Point{470, -850};
}

void scn_game::fxOnMonster(const std::string& name, int frames, double ms, double scale, std::function<void()> done) {
  const auto p = monsterPoint();
  // Only the horizontal scale keeps its sign: a scale of -2 mirrors the effect left to right but
  // leaves it upright.
  playFx(layerBG(), name, 192, frames, ms, p.x, p.y, scale, std::fabs(scale), 1, std::move(done));
}

void scn_game::fxOnHero(const std::string& name, int frameSize, int frames, double ms, double scale,
                        std::function<void()> done) {
  const auto p = heroPoint();
  playFx(layerBG(), name, frameSize, frames, ms, p.x, p.y, scale, scale, 1, std::move(done));
}

void scn_game::playAnim(qm::Group& layer, const std::string& name, qm::Point at, double scale,
                        std::function<void()> done, double alpha, double rotation) {
  auto sprite = asprite::newSprite(mgr_game::instance().spriteData);
  if (!sprite || !sprite->setAnimation(name)) {
    logWarn("battle: no animation \"" + name + "\" in the sprite data");
    // Here `done` runs before playAnim returns, so callers must have their state ready before the
    // call.
    if (done) done();
    return;
  }
  sprite->id = name;
  sprite->x = at.x;
  sprite->y = at.y;
  sprite->setScale(scale);
  sprite->alpha = alpha;
  sprite->rotation = rotation;
  layer.insert(sprite);
  std::weak_ptr<AnimSprite> weak = sprite;
  // The sprite is held weakly because it stores this callback; a strong reference would keep it
  // alive through itself. alive() also makes an empty `done` callable.
  sprite->play(1, [weak, done = alive(std::move(done))] {
    if (auto s = weak.lock()) {
      s->stop();
      s->removeSelf();
    }
    done();
  });
}

void scn_game::animOnMonster(const std::string& name, double scale, std::function<void()> done) {
  const auto& img = monsterRole ? monsterRole->monsterImg() : nullptr;
  // While the monster's image is on display, the animation is drawn in the image's own group and
  // uses that group's coordinates. Otherwise it goes to the background layer at monsterPoint().
  if (img && img->parent()) {
    playAnim(*img->parent(), name, {img->x, -60}, scale, std::move(done));
  } else {
    playAnim(layerBG(), name, monsterPoint(), scale, std::move(done));
  }
}

void scn_game::animOnHero(const std::string& name, double scale, std::function<void()> done, double dx,
                          double rotation) {
  auto p = heroPoint();
  p.x += dx;
  playAnim(layerBG(), name, p, scale, std::move(done), 1, rotation);
}

void scn_game::sweepBanner(const std::string& image, bool fromRight, std::function<void()> done) {
  const auto size = qm::Engine::current().contentSize();
  auto img = resourceImage(image);
  if (img) {
    view().insert(img);
    img->x = fromRight ? size.width + 100 : -100;
    img->y = size.height / 2;
    playKeyframes(img, {{.ms = 100, .x = size.width / 2}, {.ms = 1000}, {.ms = 200, .scale = 2, .alpha = 0}},
                  [img] { img->removeSelf(); });
  }
  // Matches the banner's 100 + 1000 + 200 ms, and runs on its own timer so that a missing image
  // does not hold up the chain.
  after(1300, std::move(done));
}

// ---- Registration ----

void registerBattleScene(qm::Engine& engine) {
  engine.scenes().registerScene("scn_game", [] { return std::make_unique<scn_game>(); });
}
