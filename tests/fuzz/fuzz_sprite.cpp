// Frame sprite data: modules cut from the game's images, frames and animations played for a
// few frames, modules looked up and replaced.
#include "core/asprite.h"
#include "core/enc.h"
#include "core/sptools.h"
#include "fuzz_target.h"
#include "fuzz_world.h"

QM_FUZZ_TARGET(sprite) {
  auto& engine = fuzz::world().engine();
  const auto doc = sptools::safeJsnDecode(enc::unwrap(fuzz::text(data, size)));
  auto sprite = asprite::newSprite(asprite::fromJson("fuzz", doc, QM_RES_DIR));
  if (!sprite) fuzz::fail("sprite data made no sprite");
  engine.stage().insert(sprite);
  if (doc.is_object() && doc.contains("anim") && doc["anim"].is_object()) {
    int played = 0;
    for (const auto& [name, anim] : doc["anim"].items()) {
      if (++played > 4) break;
      sprite->setAnimation(name);
      sprite->play(2);
      engine.step(3);
      for (int f : {0, 1, 2, -1, 1 << 30}) sprite->setFrame(f);
    }
  }
  if (doc.is_object() && doc.contains("modules") && doc["modules"].is_object()) {
    for (const auto& [id, m] : doc["modules"].items()) {
      if (auto view = sprite->getModule(id)) view->changeModule(id);
      break;
    }
  }
  sprite->stop();
  sprite->removeSelf();
  return 0;
}
