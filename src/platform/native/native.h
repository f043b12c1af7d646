#pragma once

#include <memory>
#include <utility>

// Native services a device gives (links, mail, notifications, game network, ...). Each is an
// interface with a desktop stand-in that does what a desktop can and reports "not available"
// for the rest, the way a device without the service would. A test installs a fake with
// ScopedNative and gets the stand-in back when the scope ends.
//
// Every interface I declares `static std::unique_ptr<I> makeDesktop();`.
namespace qm {

template <class I>
class NativeSlot {
 public:
  [[nodiscard]] static I& get() {
    auto& p = current();
    if (!p) p = I::makeDesktop();
    return *p;
  }
  // Installs `next` (nothing = the desktop stand-in again) and gives back the previous one.
  static std::unique_ptr<I> replace(std::unique_ptr<I> next) {
    std::swap(current(), next);
    return next;
  }

 private:
  static std::unique_ptr<I>& current() {
    static std::unique_ptr<I> p;
    return p;
  }
};

// The live implementation of a native service: `native<Links>().open(url)`.
template <class I>
[[nodiscard]] I& native() {
  return NativeSlot<I>::get();
}

// Replaces a service with `fake` for a scope (tests).
template <class I>
class ScopedNative {
 public:
  explicit ScopedNative(std::unique_ptr<I> fake) : previous_(NativeSlot<I>::replace(std::move(fake))) {}
  ~ScopedNative() { NativeSlot<I>::replace(std::move(previous_)); }
  ScopedNative(const ScopedNative&) = delete;
  ScopedNative& operator=(const ScopedNative&) = delete;

 private:
  std::unique_ptr<I> previous_;
};

}  // namespace qm
