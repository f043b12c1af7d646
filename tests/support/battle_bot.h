#pragma once

// A player for the battle scene that acts between frames, so a caller can time or count each
// frame on its own: it picks up a dropped item, casts a full spell, or taps the largest group
// through the real touch path once the board takes taps.
//
//   BattleBot bot(engine);
//   for (int i = 0; i < 600; ++i) { bot.beforeFrame(); engine.step(1); }

#include <optional>

#include "battle/gameengine.h"
#include "battle/scn_game.h"
#include "game/obj_item.h"
#include "platform/core/engine.h"

class BattleBot {
 public:
  explicit BattleBot(qm::Engine& engine) : engine_(engine) {}

  // True when it acted this frame.
  bool beforeFrame() {
    scn_game* s = scn_game::current();
    if (!s || !s->ge || !s->built || s->isVictory || s->isDefeated) return false;
    if (wait_ > 0) {
      --wait_;
      return false;
    }
    if (auto drop = std::dynamic_pointer_cast<ItemView>(s->tui->tui_all("droppedItem"));
        drop && !drop->isDispeared) {
      s->onDroppedItemClick(drop, drop->itemId);
      wait_ = 4;
      return true;
    }
    qm::Board& board = *s->ge;
    if (board.isPaused() || board.core().state() != qm::BoardCore::STATE_NORMAL) return false;
    if (s->spellBar)
      for (int slot = 1; slot <= 4; ++slot)
        if (const auto& d = s->spellBar->spellData[slot - 1];
            d && !d->spell.passive && d->ready()) {
          s->onButton("btnSpell" + std::to_string(slot), {});
          ++casts;
          wait_ = 30;
          return true;
        }
    std::optional<qm::CellPos> best;
    size_t size = 1;
    board.core().forEachCube([&](qm::CellPos p, const qm::CubePtr& c) {
      auto g = board.core().getLinkedCubesPositions(p.x, p.y);
      if (g && g->size() > size && !c->isSeal && board.core().kindName(*c) != "brick")
        size = g->size(), best = p;
    });
    if (!best) return false;
    auto [lx, ly] = board.core().getDisplayPos(best->x, best->y);
    const qm::Point at = board.localToContent({lx, ly});
    engine_.tap(at.x, at.y);
    ++taps;
    wait_ = 4;
    return true;
  }

  int taps = 0;
  int casts = 0;

 private:
  qm::Engine& engine_;
  int wait_ = 0;
};
