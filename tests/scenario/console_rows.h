#pragma once

#include <algorithm>
#include <string>

#include "screens/pop_console.h"

// The texts of the console's last `n` rows as the player reads them, each followed by "|".
inline std::string lastRows(const pop_console& d, int n) {
  std::string out;
  for (int i = std::max(0, d.list->count() - n); i < d.list->count(); ++i) {
    const auto& row = d.list->layerItems[i];
    if (!row->children().empty() && row->children()[0]->shownText())
      out += *row->children()[0]->shownText() + "|";
  }
  return out;
}
