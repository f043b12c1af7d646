#pragma once

#include <cassert>

// Access to the one live instance of a manager (`mgr_settings::instance()`).
// The application object creates the managers in start-up order and binds each one;
// a test binds its own fresh instances. Unbinding happens when the owner is destroyed.
template <class T>
class Managed {
 public:
  [[nodiscard]] static T& instance() {
    assert(current_ != nullptr && "manager used before the application bound it");
    return *current_;
  }
  [[nodiscard]] static bool bound() { return current_ != nullptr; }
  static void bind(T* instance) { current_ = instance; }

 protected:
  Managed() = default;
  ~Managed() {
    if (current_ == static_cast<T*>(this)) current_ = nullptr;
  }

 private:
  static inline T* current_ = nullptr;
};
