// Layout files: decoded as the resource loader does, built into a node tree on the stage,
// run for a frame, searched and removed.
#include "core/enc.h"
#include "core/sptools.h"
#include "fuzz_target.h"
#include "fuzz_world.h"
#include "toolkit/mgr_tui.h"

QM_FUZZ_TARGET(layout) {
  auto& engine = fuzz::world().engine();
  const auto doc = sptools::safeJsnDecode(enc::unwrap(fuzz::text(data, size)));
  auto root = mgr_tui::instance().loadRecord(doc, "fuzz", [](const TuiEvent&) { return true; });
  if (!root) return 0;
  engine.stage().insert(root);
  engine.step(1);
  (void)root->tui_all("btnBack");
  (void)root->get_full_id();
  root->tui_removeSelf();
  engine.step(1);
  return 0;
}
