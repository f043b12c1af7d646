#pragma once

#include <memory>

#include "toolkit/tui_node.h"
#include "platform/widgets/button.h"

// "button" node: a box centred on its origin holding the platform button (field `button`,
// whose id is the record id). The button reports "ended" only for a release over it.
class TuiButton final : public TuiNode {
 public:
  void setEnabled(bool on);
  // Enabling a faded button pops it back (scale 0.8, 1.2, 1 and alpha 1); disabling fades it
  // to 0.5.
  void setEnabledAni(bool on);
  [[nodiscard]] bool isEnabled() const { return button && button->isEnabled(); }
  qm::ButtonPtr button;
};
