/*
 * Keeps the per-frame listeners and calls them in the order added. Removal marks an entry at once
 * but erases it only while no dispatch runs, when depth_ is 0, because erasing inside the loop
 * would shift later entries under its index.
 */
#include "platform/anim/frame_listeners.h"

#include <algorithm>

namespace qm {

FrameListeners::Id FrameListeners::add(std::function<void(const FrameEvent&)> fn, Owner owner) {
  Id id = next_++;
  entries_.push_back({id, owner, std::move(fn)});
  return id;
}

void FrameListeners::remove(Id id) {
  for (auto& e : entries_)
    if (e.id == id) e.removed = true;
  if (depth_ == 0) std::erase_if(entries_, [](auto& e) { return e.removed; });
}

// nullptr is matched like any other owner, so passing it stops the listeners added without one.
void FrameListeners::cancelAll(Owner owner) {
  for (auto& e : entries_)
    if (e.owner == owner) e.removed = true;
  if (depth_ == 0) std::erase_if(entries_, [](auto& e) { return e.removed; });
}

void FrameListeners::clear() {
  for (auto& e : entries_) e.removed = true;
  if (depth_ == 0) entries_.clear();
}

void FrameListeners::dispatch(const FrameEvent& ev) {
  ++depth_;
  // Listeners added during the dispatch start next frame.
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    // A listener removed by an earlier one in this frame is no longer called.
    if (entries_[i].removed) continue;
    auto fn = entries_[i].fn;  // the entry may move when a callback adds listeners
    if (fn) fn(ev);
  }
  --depth_;
  if (depth_ == 0) std::erase_if(entries_, [](auto& e) { return e.removed; });
}

std::size_t FrameListeners::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](auto& e) { return !e.removed; }));
}

}  // namespace qm
