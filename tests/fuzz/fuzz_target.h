#pragma once

// One libFuzzer target per loader of outside input. Built on its own (scripts/fuzz), each
// fuzz_*.cpp is a fuzzer; in the normal build they all join test_fuzz, which replays every
// input kept under tests/fuzz/crashes/<target>/ and the seeds under tests/fuzz/seeds/<target>/.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

namespace fuzz {

using Body = int (*)(const std::uint8_t* data, std::size_t size);

inline std::map<std::string, Body>& targets() {
  static std::map<std::string, Body> all;
  return all;
}
inline bool add(const char* name, Body body) {
  targets()[name] = body;
  return true;
}
inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}
// A fault the fuzzer must report: libFuzzer counts an abort as a crash.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace fuzz

#ifdef QM_FUZZ_ENTRY
#define QM_FUZZ_TARGET(name)                                                          \
  static int qmFuzzBody(const std::uint8_t* data, std::size_t size);                  \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    return qmFuzzBody(data, size);                                                    \
  }                                                                                   \
  static int qmFuzzBody(const std::uint8_t* data, std::size_t size)
#else
#define QM_FUZZ_TARGET(name)                                                                   \
  static int qmFuzzBody_##name(const std::uint8_t* data, std::size_t size);                    \
  [[maybe_unused]] static const bool qmFuzzAdded_##name = fuzz::add(#name, qmFuzzBody_##name); \
  static int qmFuzzBody_##name(const std::uint8_t* data, std::size_t size)
#endif
