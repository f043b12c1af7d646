#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/owner.h"

namespace qm {

struct FrameEvent {
  std::int64_t frame = 0;  // frames run so far, this one included
  double time = 0;         // engine milliseconds at this frame
  double deltaMs = 1000.0 / 60.0;
};

// The per-frame ("enterFrame") listeners, called once per logic frame in the order added.
// Removing a listener from inside a callback is safe (marked, then swept).
class FrameListeners final {
 public:
  using Id = std::uint64_t;
  Id add(std::function<void(const FrameEvent&)> fn, Owner owner = nullptr);
  void remove(Id id);
  void cancelAll(Owner owner);
  void clear();
  void dispatch(const FrameEvent& e);
  [[nodiscard]] std::size_t size() const;

 private:
  struct Entry {
    Id id;
    Owner owner;
    std::function<void(const FrameEvent&)> fn;
    bool removed = false;
  };
  std::vector<Entry> entries_;
  Id next_ = 1;
  int depth_ = 0;
};

}  // namespace qm
