/*
 * Supplies the game's pictures, effect animations, sounds, coin display and tour talks. initImages
 * has to run before getItemImage and getMonsterImage, which look up frames in the descriptors and
 * sheets it loads and fall back to a picture without a texture. addEffect builds a sprite that
 * cleans up after itself when its loops are finite. updateCoinsHud keeps one count per label in
 * coinCounts_, and its timed tasks find their entry there again at each step.
 */
#include <algorithm>

#include "core/TaskEngine.h"
#include "core/log.h"
#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "core/mgr_res.h"
#include "toolkit/mgr_tui.h"
#include "core/sptools.h"
#include "core/transitionSP.h"
#include "toolkit/ui_sound.h"
#include "game/mgr_game.h"
#include "game/model_store.h"
#include "platform/core/engine.h"

namespace {

std::optional<SheetDescriptor> loadDescriptor(const std::string& name) {
  if (!mgr_res::bound()) return std::nullopt;
  auto doc = mgr_res::instance().readObjfromFile(name);
  std::vector<std::string> problems;
  auto d = readSheetDescriptor(doc, name, problems);
  // Problems are reported but do not decide the result; that is left to readSheetDescriptor.
  for (const auto& p : problems) model::warn(p);
  return d;
}

qm::ImageSheetPtr makeSheet(const std::string& image, const std::optional<SheetDescriptor>& d) {
  if (!d || !mgr_res::bound()) return nullptr;
  auto sheet = qm::ImageSheet::create(mgr_res::instance().getFullPath(image).string(), d->frames);
  if (!sheet) model::warn(image + ": the sheet image cannot be loaded");
  return sheet;
}

qm::ImagePtr sheetFrame(const qm::ImageSheetPtr& sheet, const qm::SpriteSequence& seq,
                        const std::optional<SheetDescriptor>& d, const std::string& frame,
                        const char* what) {
  auto n = d ? d->getFrameIndex(frame) : std::nullopt;
  if (!sheet || !n) {
    model::warnOnce(std::string(what) + ": no frame \"" + frame + "\"");
    // The caller gets a picture without a texture instead of null, so a missing frame does not
    // stop a screen from being built.
    return qm::Image::create(qm::TexturePtr{});
  }
  // A still image of the frame: it is sized by its own frame (monster frames differ in size).
  (void)seq;
  return qm::Image::create(sheet, *n);
}

// True while the object hangs in the engine's stage (not removed by its owner).
bool onStage(const qm::DisplayObject& o) {
  // Compares the topmost parent, so an object also counts as gone when a group above it was taken
  // off the stage.
  return qm::Engine::exists() && o.root() == &qm::Engine::current().stage();
}

}  // namespace

void mgr_game::playSound(const std::string& id) const {
  // An installed sound hook takes precedence over the audio manager; the plain UI sound is the
  // last resort.
  if (sound) {
    sound(id);
  } else if (mgr_audio::bound()) {
    mgr_audio::instance().playSound(id);
  } else {
    playUiSound(id);
  }
}

void mgr_game::initImages() {
  texture_icon = loadDescriptor("images/texture_icon.jsn");
  texture_monster = loadDescriptor("images/texture_monster.jsn");
  iconSheet = makeSheet("images/texture_icon.png", texture_icon);
  monsterSheet = makeSheet("images/texture_monster.png", texture_monster);
  auto sequence = [](const char* name, const std::optional<SheetDescriptor>& d) {
    qm::SpriteSequence s;
    s.name = name;
    s.start = 1;
    // Never below 1, so the sequence stays valid when the descriptor is absent or has no frames.
    s.count = d ? std::max<int>(1, static_cast<int>(d->frames.size())) : 1;
    s.time = 0;
    s.loopCount = 0;
    return s;
  };
  iconSequenceData = sequence("iconSeq", texture_icon);
  monsterSequenceData = sequence("monsterSeq", texture_monster);
}

qm::ImagePtr mgr_game::getItemImage(const std::string& frame) {
  return sheetFrame(iconSheet, iconSequenceData, texture_icon, frame, "item icons");
}

qm::ImagePtr mgr_game::getMonsterImage(int monsterId) {
  const MonsterRecord* m = findMonster(monsterId);
  return sheetFrame(monsterSheet, monsterSequenceData, texture_monster, m ? m->image : "",
                    "monster pictures");
}

qm::SpritePtr mgr_game::addEffect(const EffectOptions& o) {
  std::string file = "images/ani_" + o.name + ".png";
  auto path = mgr_res::bound() ? mgr_res::instance().getFullPath(file).string() : file;
  auto sheet = qm::ImageSheet::createGrid(path, o.width, o.height, o.count);
  if (!sheet) {
    model::warnOnce(file + ": the effect strip cannot be loaded");
    // A sheet with a single blank frame stands in, so the sprite and its listener are still
    // created and returned.
    sheet = qm::ImageSheet::create(qm::TexturePtr{}, {qm::SheetFrame{}});
  }
  qm::SpriteSequence seq;
  seq.name = "aniEffect";
  seq.start = o.start;
  // endCount is a number of frames, not the index of the last one: start 3 with endCount 4 asks
  // for four frames from 3 on.
  seq.count = o.endCount > 0 ? o.endCount : o.count;
  seq.time = o.time;
  seq.loopCount = o.loop;
  seq.loopDirection = qm::loopDirectionFromName(o.loopDirection);
  auto sprite = qm::Sprite::create(sheet, {seq});
  sprite->setSequence("aniEffect");
  // The sprite holds its listener, so a strong pointer inside it would keep the sprite alive
  // forever.
  std::weak_ptr<qm::Sprite> weak = sprite;
  // With a loop of 0 or less the effect is not removed here and onFinished is not called; its
  // owner has to take it away.
  const bool finite = o.loop > 0;
  auto onFinished = o.onFinished;
  // Remembers that the sprite was once on stage. Without it, an effect not yet inserted would look
  // like one its owner had removed.
  auto shown = std::make_shared<bool>(false);
  sprite->setSpriteListener([weak, finite, onFinished, shown](const qm::SpriteEvent& e) {
    auto self = weak.lock();
    if (!self) return;
    if (onStage(*self)) *shown = true;
    // Must be settled before removeSelf, after which the sprite is off the stage in any case. An
    // effect its owner removed does not report back through onFinished.
    const bool removedByOwner = *shown && !onStage(*self);
    if (e.phase == "ended" && finite) {
      self->removeSelf();
      if (!removedByOwner && onFinished) onFinished();
    } else if (removedByOwner) {
      // Its owner took it away: the strip stops instead of playing on unseen.
      self->pause();
    }
  });
  if (o.layer) o.layer->insert(sprite);
  sprite->play();
  sprite->x = o.x;
  sprite->y = o.y;
  sprite->xScale = o.xScale;
  sprite->yScale = o.yScale;
  sprite->alpha = o.alpha;
  return sprite;
}

void mgr_game::updateCoinsHud(TuiNode& hud, bool animate) {
  auto label = hud.label("lblCoins");
  if (!label) {
    model::warnOnce("a coins display without \"lblCoins\"");
    return;
  }
  // Forget counts of labels that are gone.
  std::erase_if(coinCounts_, [](const CoinCount& c) { return c.label.expired(); });
  auto it = std::find_if(coinCounts_.begin(), coinCounts_.end(),
                         [&](const CoinCount& c) { return c.label.lock() == label; });
  const double target = static_cast<double>(getCoins());
  if (it == coinCounts_.end()) {
    // A label seen for the first time starts at the present amount, so it does not count up from
    // 0.
    coinCounts_.push_back({label, target, nullptr});
    it = coinCounts_.end() - 1;
  }
  auto show = [](TuiLabelBase& l, double v) { l.setText(sptools::FormatNumber(v)); };
  if (it->task) {
    // The old task is stopped before a new one starts, or both would write to the label. shown
    // keeps the value reached, and the next count goes on from there.
    it->task->close();
    it->task->remove();
    it->task = nullptr;
  }
  if (!animate || !TaskEngine::bound()) {
    it->shown = target;
    show(*label, target);
    return;
  }
  const double from = it->shown;
  // Gains below 10 run briefly, and so do losses, whose difference is negative: 300 to 50 gives
  // -250 and takes 100.
  const double duration = target - from < 10 ? 100 : 500;
  if (target != from) playSound("gaincoin");
  std::weak_ptr<TuiLabelBase> weak = label;
  auto task = std::make_shared<TimedTask>();
  task->spendTime = duration;
  task->loop = 0;
  std::weak_ptr<TimedTask> weakTask = task;
  // Looks the entry up anew on each call: coinCounts_ can grow or lose entries while a task runs,
  // which would leave a stored pointer or iterator dangling.
  auto state = [this, weak]() -> CoinCount* {
    for (auto& c : coinCounts_) {
      if (!c.label.expired() && c.label.lock() == weak.lock()) return &c;
    }
    return nullptr;
  };
  task->onProgressing = [weak, weakTask, state, target, duration, show](double elapsed, double) {
    auto l = weak.lock();
    CoinCount* c = state();
    // A label can outlive its removal from the screen while someone still holds it, so a missing
    // parent also ends the count.
    if (!l || !c || l->parent() == nullptr) {
      // The label was removed: the count stops.
      if (auto t = weakTask.lock()) t->close();
      return;
    }
    // Each step covers a share of the distance still left, so the count runs ahead of an even
    // pace. From 0 to 100 over 500, a step at 100 shows 20 and one at 200 shows 20 + 0.4 * 80 =
    // 52. Capping elapsed keeps the share at 1 or less, so the target is not overshot.
    c->shown += (std::min(elapsed, duration) / duration) * (target - c->shown);
    show(*l, c->shown);
  };
  task->onEnded = [weak, state, target, show] {
    auto l = weak.lock();
    CoinCount* c = state();
    if (!l || !c) return;
    // Sets the exact target, whatever the last step reached, and lets go of the task so that the
    // next update does not close a finished one.
    c->shown = target;
    c->task = nullptr;
    show(*l, target);
  };
  it->task = te->addTask(task);
}

void mgr_game::showTour(int n, TalkDone onFinished) {
  // A tour already marked by finishTour ends here without calling onFinished. Showing a tour does
  // not mark it.
  if (getTour(n)) return;
  if (talkView) talkView(1, lang("tour." + std::to_string(n)), std::move(onFinished));
}

void mgr_game::showTour2(int n, TalkDone onFinished) {
  // Unlike showTour, this ignores the stored mark, so the talk can be shown again; it passes 2 to
  // the view instead of 1.
  if (talkView) talkView(2, lang("tour." + std::to_string(n)), std::move(onFinished));
}
