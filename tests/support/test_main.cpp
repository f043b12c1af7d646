#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/files/files.h"

// Every test program runs SDL without a display or a sound card.
int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // Flushes to the disk cost milliseconds each on a shared machine; the tests of durable
  // writes put in their own.
  qm::files::syncFunction() = [](int) { return 0; };
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
