/*
 * Keeps the learned crafts and the running craft tasks as two texts in the model store, "craft"
 * and "craft.task". Changes read the whole list, edit that copy and write it back, so nothing is
 * cached between calls. Ids are matched through sameCraft, which lets "7" find a task saved as
 * "7.0". A local notification can be set as well, independent of the lists.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/mgr_game.h"
#include "game/model_store.h"
#include "platform/native/native.h"
#include "platform/native/notifications.h"

namespace {

std::optional<double> asNumber(const std::string& s) {
  // An empty text would otherwise pass as 0, since strtod stops at its end without reading
  // anything.
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(d)) return std::nullopt;
  return d;
}

// Craft ids arrive as numbers or texts ("7", 7, "7.0"): they are equal as numbers.
bool sameCraft(const std::string& a, const std::string& b) {
  auto na = asNumber(a), nb = asNumber(b);
  if (na && nb) return *na == *nb;
  return a == b;
}

long long numberOr0(const std::string& s) {
  auto d = asNumber(s);
  // The clamp comes before the cast, because a double outside the range of long long must not be
  // converted.
  return d ? static_cast<long long>(std::floor(std::clamp(*d, -9e15, 9e15))) : 0;
}

}  // namespace

std::vector<std::string> mgr_game::getCraftList() const {
  return splitList(model::textOf("craft"), '|');
}

void mgr_game::saveCraftList(const std::vector<std::string>& list) {
  std::string s;
  for (const auto& id : list) {
    if (!id.empty()) s += id + "|";
  }
  model::store().set("craft", s);
}

void mgr_game::addNewCraft(const std::string& craftId) {
  // The test goes through sameCraft, so "7.0" is not added beside "7".
  if (craftId.empty() || isLearnedCraft(craftId)) return;
  auto list = getCraftList();
  list.push_back(craftId);
  saveCraftList(list);
}

bool mgr_game::isLearnedCraft(const std::string& craftId) const {
  auto list = getCraftList();
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& id) { return sameCraft(id, craftId); });
}

// A task reads as name#beginTime#ret#count: "7#100#2#1|" is craft 7 begun at 100 with result 2,
// once. Missing trailing fields keep the defaults of CraftTask, and a piece without a name is
// dropped.
std::vector<CraftTask> mgr_game::getTaskList() const {
  std::vector<CraftTask> out;
  for (const auto& piece : splitList(model::textOf("craft.task"), '|')) {
    auto parts = splitList(piece, '#');
    CraftTask t;
    t.name = parts.empty() ? "" : parts[0];
    if (parts.size() > 1) t.beginTime = numberOr0(parts[1]);
    if (parts.size() > 2) t.ret = static_cast<int>(numberOr0(parts[2]));
    if (parts.size() > 3) t.count = static_cast<int>(numberOr0(parts[3]));
    if (t.name.empty()) continue;
    out.push_back(t);
  }
  return out;
}

void mgr_game::saveTaskList(const std::vector<CraftTask>& list) {
  std::string s;
  for (const auto& t : list) {
    s += t.name + "#" + std::to_string(t.beginTime) + "#" + std::to_string(t.ret) + "#" +
         std::to_string(t.count) + "|";
  }
  model::store().set("craft.task", s);
}

void mgr_game::addNewTask(const std::string& craftId, int count) {
  const CraftRecord* craft = findCraft(craftId);
  if (!craft) return;
  auto list = getTaskList();
  // At least 1, so that the draw below has a valid range even when the craft lists no result.
  int options = std::max<int>(1, static_cast<int>(splitList(craft->ret_item, '|').size()));
  CraftTask t;
  t.name = craftId;
  t.beginTime = clockSeconds ? clockSeconds() : 0;
  // The result is drawn at the start and saved with the task, counted from 1 within ret_item.
  t.ret = randomInt(1, options);
  t.count = std::max(1, count);
  list.push_back(t);
  saveTaskList(list);
}

std::optional<CraftTask> mgr_game::getTaskByCraftId(const std::string& craftId) const {
  for (const auto& t : getTaskList()) {
    if (sameCraft(t.name, craftId)) return t;
  }
  return std::nullopt;
}

void mgr_game::finishTaskByCraftId(const std::string& craftId) {
  auto list = getTaskList();
  for (auto& t : list) {
    // A begin time of 0 marks the task as begun long ago; it stays in the list until it is
    // removed.
    if (sameCraft(t.name, craftId)) t.beginTime = 0;
  }
  saveTaskList(list);
}

void mgr_game::removeTaskByCraftId(const std::string& craftId) {
  auto list = getTaskList();
  // Searched from the end: of several tasks of one craft, the one added last goes.
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (sameCraft(it->name, craftId)) {
      // A reverse iterator's base lies one element further on, hence the step before converting.
      // The erase invalidates the iterators, so the loop must not go on.
      list.erase(std::next(it).base());
      saveTaskList(list);
      return;
    }
  }
}

void mgr_game::setNotifications(const std::string& text, int seconds) {
  auto& notifications = qm::native<qm::Notifications>();
  // Cancelling has to come first, or it would take the new notification too.
  notifications.cancelAll();
  notifications.schedule(seconds, {.alert = text, .badge = 1, .sound = "alarm.caf"});
}
