#include "core/asprite.h"

#include "core/log.h"
#include "core/mgr_res.h"
#include "core/sptools.h"
#include "platform/json/json.h"

namespace {
using json = nlohmann::json;

// A whole number field; one that no int holds exactly (1e30, 1.5) is logged and read as 0.
int intOf(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return 0;
  const auto d = sptools::toNumber(j[key]);
  if (!d) return 0;
  std::string why;
  if (auto n = qm::checkedInt(*d, {}, &why)) return *n;
  log::error(std::string("sprite data: ") + key + ": " + why + " (" + j[key].dump() + ")");
  return 0;
}

std::string textOf(const json& j, const char* key) {
  if (!j.is_object() || !j.contains(key)) return "";
  return sptools::toText(j[key]);
}

// A member read in place (json::value would copy it, and sprite files are large); an empty
// object when absent.
const json& memberOf(const json& j, const char* key) {
  static const json none = json::object();
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() ? none : *it;
}

// Frames and animations are lists from 1; JSON objects keyed "1", "2", ... also serve.
const json* at1(const json& list, int n) {
  if (list.is_array()) return n >= 1 && n <= static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(n - 1)] : nullptr;
  if (list.is_object()) {
    auto it = list.find(std::to_string(n));
    return it == list.end() ? nullptr : &*it;
  }
  return nullptr;
}
int count1(const json& list) { return list.is_structured() ? static_cast<int>(list.size()) : 0; }

void applyFlag(qm::DisplayObject& o, const std::string& flag, bool moveForTurn) {
  if (flag == "+FLIP_X") {
    o.xScale = -1;
  } else if (flag == "+FLIP_Y") {
    o.yScale = -1;
  } else if (flag == "+ROT_90") {
    o.rotation = 90;
    if (moveForTurn) {
      // Keep the turned module's top-left corner on the placement point.
      const double d = std::fabs(o.width() * o.xScale) - std::fabs(o.height() * o.yScale);
      o.x -= d / 2;
      o.y += d / 2;
    }
  }
}
}  // namespace

SpriteDataPtr asprite::fromJson(std::string name, const json& raw,
                                const std::filesystem::path& resourceDir) {
  auto d = std::make_shared<SpriteData>();
  d->name = std::move(name);
  d->raw = raw;
  if (!raw.is_object() || !raw.contains("images")) return d;
  const json& images = raw["images"];
  const json modules = raw.value("modules", json::object());
  for (int i = 1; i <= count1(images); ++i) {
    std::vector<qm::SheetFrame> frames;
    if (modules.is_object()) {
      for (const auto& [id, m] : modules.items()) {
        if (intOf(m, "imageId") != i) continue;
        frames.push_back({intOf(m, "x"), intOf(m, "y"), intOf(m, "width"), intOf(m, "height")});
        d->moduleMap[id] = static_cast<int>(frames.size());
        d->moduleImage[id] = i;
      }
    }
    const std::string file = textOf(*at1(images, i), "filename");
    qm::ImageSheetPtr sheet;
    if (mgr_res::safeName(file))
      sheet = qm::ImageSheet::create((resourceDir / file).string(), frames);
    else
      log::debug("asprite: bad image name", file);
    d->imageCount.push_back(static_cast<int>(frames.size()));
    d->sheet.push_back(std::move(sheet));
  }
  return d;
}

SpriteDataPtr asprite::newSpriteData(const std::string& name) {
  if (!mgr_res::bound()) return nullptr;
  const mgr_res& res = mgr_res::instance();
  return fromJson(name, res.readObjfromFile(name), res.dir());
}

AnimSpritePtr asprite::newSprite(const SpriteDataPtr& data) {
  if (!data) return nullptr;
  return std::make_shared<AnimSprite>(AnimSprite::Key{}, data);
}

AnimSprite::AnimSprite(Key, SpriteDataPtr data) : data_(std::move(data)) {
  frameGroup = qm::Group::create();
  insert(frameGroup);
}

AnimSprite::~AnimSprite() {
  if (playTask) {
    playTask->close();
    playTask->remove();
  }
}

qm::SpritePtr AnimSprite::makeFrameSprite(int imageId, int frame) const {
  if (imageId < 1 || imageId > static_cast<int>(data_->sheet.size())) return nullptr;
  const auto& sheet = data_->sheet[static_cast<std::size_t>(imageId - 1)];
  if (!sheet) return nullptr;
  auto s = qm::Sprite::create(sheet, {{.name = "modules", .start = 1, .count = std::max(1, sheet->frameCount())}});
  s->setSequence("modules");
  s->setFrame(frame);
  return s;
}

bool AnimSprite::setAnimation(const std::string& name) {
  const json& anim = memberOf(data_->raw, "anim");
  if (name == currentAniName || !anim.is_object() || !anim.contains(name)) return false;
  currentAniName = name;
  animationData = anim[name];
  aniFramesCount = 0;
  for (int k = 1; k <= count1(animationData); ++k) aniFramesCount += intOf(*at1(animationData, k), "time");
  currentFrame = -1;
  return true;
}

double AnimSprite::getFrameSpendTime(int frame) const {
  double ms = 0;
  for (int k = 1; k <= frame && k <= count1(animationData); ++k)
    ms += intOf(*at1(animationData, k), "time") / static_cast<double>(fps) * 1000.0;
  return ms;
}

int AnimSprite::getFrameByTime(double t) const {
  const int n = count1(animationData);
  for (int k = 1; k <= n; ++k) {
    if (getFrameSpendTime(k) <= t) {
      if (k == n) return n;
      if (t <= getFrameSpendTime(k + 1)) return k + 1;
    }
  }
  return 1;
}

void AnimSprite::play(int loopCount, std::function<void()> onComplete) {
  loop = loopCount;
  stop();
  played = 0;
  if (!TaskEngine::bound()) {
    log::debug("AnimSprite.play without a task engine");
    return;
  }
  std::weak_ptr<AnimSprite> self = std::static_pointer_cast<AnimSprite>(shared_from_this());
  playTask = te->addTask({.spendTime = aniFramesCount / fps * 1000.0,
                          .loop = loop,
                          .onBegan = [self] { if (auto s = self.lock()) s->setFrame(1); },
                          .onProgressing = [self](double elapsed, double) {
                            if (auto s = self.lock()) s->setFrame(s->getFrameByTime(elapsed));
                          },
                          .onEnded = [self, onComplete] {
                            auto s = self.lock();
                            if (!s) return;
                            s->setFrame(count1(s->animationData));
                            ++s->played;
                            if (onComplete && s->played >= s->loop) onComplete();
                          }});
}

void AnimSprite::stop() {
  if (!playTask) return;
  playTask->close();
  playTask->remove();
  playTask.reset();
}

void AnimSprite::pause() {
  if (playTask) playTask->pause();
}
void AnimSprite::resume() {
  if (playTask) playTask->resume();
}

std::string AnimSprite::getReplacedModuleId(const std::string& id) const {
  auto it = replacedTable.find(id);
  return it == replacedTable.end() ? id : it->second;
}

bool AnimSprite::replaceModule(const std::string& from, const std::string& to) {
  replacedTable[from] = to;
  return true;
}

ModuleViewPtr AnimSprite::getModule(const std::string& rawId) {
  const std::string id = getReplacedModuleId(rawId);
  if (!data_->hasModule(id)) return nullptr;
  auto view = std::make_shared<ModuleView>(ModuleView::Key{}, this);
  view->moduleId = id;
  view->imageId = data_->moduleImage.at(id);
  view->sprite = makeFrameSprite(view->imageId, data_->moduleMap.at(id));
  if (view->sprite) view->insert(view->sprite);
  view->resetSprite();
  return view;
}

void ModuleView::resetSprite() {
  if (!sprite) return;
  sprite->xScale = sprite->yScale = 1;
  sprite->rotation = 0;
  sprite->x = sprite->width() / 2;
  sprite->y = sprite->height() / 2;
}

bool ModuleView::changeModule(const std::string& rawId) {
  const std::string id = parentSprite->getReplacedModuleId(rawId);
  const SpriteData& d = parentSprite->data();
  if (!d.hasModule(id)) return false;
  const int image = d.moduleImage.at(id);
  if (image == imageId && sprite) {
    sprite->setFrame(d.moduleMap.at(id));
  } else {
    if (sprite) sprite->removeSelf();
    sprite = parentSprite->makeFrameSprite(image, d.moduleMap.at(id));
    if (sprite) insert(sprite);
    imageId = image;
  }
  moduleId = id;
  resetSprite();
  return true;
}

void AnimSprite::setFrame(int n) {
  const json* af = at1(animationData, n);
  if (!af || n == currentFrame) return;
  const json& frames = memberOf(data_->raw, "frames");
  const std::string frameId = textOf(*af, "frameId");
  if (!frames.is_object() || !frames.contains(frameId)) return;
  currentFrame = n;
  if (onFrameChanged) onFrameChanged(currentAniName, n);
  for (auto& v : spriteList)
    if (v) v->isVisible = false;
  const json& placements = frames[frameId];
  const double ox = intOf(*af, "x"), oy = intOf(*af, "y");
  for (int k = 1; k <= count1(placements); ++k) {
    const json& p = *at1(placements, k);
    const std::string moduleId = textOf(p, "moduleId");
    if (static_cast<int>(spriteList.size()) < k) spriteList.resize(static_cast<std::size_t>(k));
    ModuleViewPtr& view = spriteList[static_cast<std::size_t>(k - 1)];
    if (!view) {
      view = getModule(moduleId);
      if (!view) continue;  // a placement of no module is skipped
      frameGroup->insert(view);
    } else if (!view->changeModule(moduleId)) {
      continue;
    }
    view->x = intOf(p, "x") + ox;
    view->y = intOf(p, "y") + oy;
    view->resetSprite();
    if (view->sprite)
      for (const char* f : {"flag1", "flag2", "flag3"}) applyFlag(*view->sprite, textOf(p, f), true);
    view->isVisible = true;
  }
  frameGroup->xScale = frameGroup->yScale = 1;
  frameGroup->rotation = 0;
  applyFlag(*frameGroup, textOf(*af, "flag"), false);
}
