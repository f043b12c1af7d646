/*
 * Checks that SDL's video and timer subsystems start without error.
 */
#include <SDL.h>
#include <gtest/gtest.h>

TEST(Sdl, InitialisesWithDummyDrivers) {
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER), 0) << SDL_GetError();
  SDL_Quit();
}
