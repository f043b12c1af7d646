#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/cst.h"
#include "game/mgr_game.h"
#include "game/model_store.h"

namespace {

std::string bagKey(int n) { return "bag." + std::to_string(n); }

std::string formatBag(const std::vector<BagEntry>& list) {
  std::string s;
  for (const auto& e : list) s += e.name + "#" + std::to_string(e.count) + "|";
  return s;
}

// A stack count: a whole number above 0, or nothing.
std::optional<long long> parseCount(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
  d = std::floor(std::min(d, 1e12));
  if (d <= 0) return std::nullopt;
  return static_cast<long long>(d);
}

// The stacks of a bag text: at most 16 pieces cut at "|" are looked at (empty ones count),
// pieces without "#", without an id or without a count above 0 are dropped.
std::vector<BagEntry> parseBag(const std::string& text) {
  std::vector<BagEntry> out;
  size_t start = 0;
  for (int piece = 0; piece < cst::BAG_SIZE && start <= text.size(); ++piece) {
    size_t bar = text.find('|', start);
    std::string p = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    start = bar == std::string::npos ? text.size() + 1 : bar + 1;
    size_t hash = p.find('#');
    if (hash == std::string::npos) continue;
    size_t hash2 = p.find('#', hash + 1);
    auto count = parseCount(p.substr(hash + 1, hash2 == std::string::npos ? std::string::npos
                                                                           : hash2 - hash - 1));
    if (!count || hash == 0) continue;
    out.push_back({p.substr(0, hash), *count});
  }
  return out;
}

// The order in which organising packs the item types; unknown types come last.
int typeRank(int type) {
  static constexpr int order[] = {cst::ITEM_TYPE_SPECIAL, cst::ITEM_TYPE_SCROLL,
                                  cst::ITEM_TYPE_WEAPON,  cst::ITEM_TYPE_ARMOR,
                                  cst::ITEM_TYPE_SHIELD,  cst::ITEM_TYPE_JEWEL,
                                  cst::ITEM_TYPE_ITEM};
  for (int i = 0; i < 7; ++i) {
    if (order[i] == type) return i;
  }
  return 7;
}

}  // namespace

int mgr_game::getBagCount() const {
  long long n = model::wholeOf(cst::KEY_BAGCOUNT);
  return static_cast<int>(std::clamp<long long>(n, 0, cst::MAX_BAGS));
}

std::vector<BagEntry> mgr_game::getBagList(int n) {
  std::string text = model::textOf(bagKey(n));
  auto list = parseBag(text);
  // Store the normal form back only when it differs: every bag read would otherwise write
  // the whole settings file.
  std::string normal = formatBag(list);
  if (normal != text || !model::store().get(bagKey(n)).is_string()) saveBagList(list, n);
  return list;
}

void mgr_game::saveBagList(const std::vector<BagEntry>& list, int n) {
  model::store().set(bagKey(n), formatBag(list));
}

std::map<std::string, InventoryEntry> mgr_game::getInventroyList() {
  std::map<std::string, InventoryEntry> out;
  int bags = getBagCount();
  for (int b = 1; b <= bags; ++b) {
    auto list = getBagList(b);
    for (size_t i = 0; i < list.size(); ++i) {
      out[list[i].name] = {b, static_cast<int>(i + 1), list[i].name, list[i].count};
    }
  }
  return out;
}

bool mgr_game::insertToInventroy(const std::string& itemId, long long n) {
  if (itemId.empty() || n <= 0) {
    model::warn("insert of " + std::to_string(n) + " \"" + itemId + "\" refused");
    return false;
  }
  auto all = getInventroyList();
  auto found = all.find(itemId);
  if (found != all.end()) {
    auto list = getBagList(found->second.bagIdx);
    list[found->second.posIdx - 1].count += n;
    saveBagList(list, found->second.bagIdx);
    return true;
  }
  int bags = getBagCount();
  for (int b = 1; b <= bags; ++b) {
    auto list = getBagList(b);
    if (static_cast<int>(list.size()) < cst::BAG_SIZE) {
      list.push_back({itemId, n});
      saveBagList(list, b);
      return true;
    }
  }
  return false;
}

bool mgr_game::removeFromInventroy(const std::string& itemId, long long n) {
  if (n <= 0) return false;
  auto all = getInventroyList();
  auto found = all.find(itemId);
  if (found == all.end()) return false;
  auto list = getBagList(found->second.bagIdx);
  auto& stack = list[found->second.posIdx - 1];
  stack.count -= n;
  if (stack.count <= 0) list.erase(list.begin() + (found->second.posIdx - 1));
  saveBagList(list, found->second.bagIdx);
  return true;
}

long long mgr_game::getCountFromInventroy(const std::string& itemId) {
  auto all = getInventroyList();
  auto found = all.find(itemId);
  return found == all.end() ? 0 : found->second.count;
}

void mgr_game::organizeInventroy() {
  int bags = getBagCount();
  // Gather every stack in memory, adding up stacks of the same id.
  std::vector<BagEntry> stacks;
  std::map<std::string, size_t> at;
  for (int b = 1; b <= bags; ++b) {
    for (const auto& e : getBagList(b)) {
      auto it = at.find(e.name);
      if (it == at.end()) {
        at[e.name] = stacks.size();
        stacks.push_back(e);
      } else {
        stacks[it->second].count += e.count;
      }
    }
  }
  auto rankOf = [&](const BagEntry& e) {
    const auto* item = findItem(e.name);
    return typeRank(item ? item->type : 0);
  };
  // Stable: within a type the stacks keep the order they had.
  std::stable_sort(stacks.begin(), stacks.end(),
                   [&](const BagEntry& a, const BagEntry& b) { return rankOf(a) < rankOf(b); });
  // As many stacks as were read always fit, since merging only removes stacks.
  size_t next = 0;
  for (int b = 1; b <= bags; ++b) {
    std::vector<BagEntry> list;
    while (next < stacks.size() && static_cast<int>(list.size()) < cst::BAG_SIZE) {
      list.push_back(stacks[next++]);
    }
    saveBagList(list, b);
  }
}
