// SDL2 as the programs around the module have it: a window opens on the
// display (a virtual one in the tests), is drawn into, shows, and closes.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Waits up to `milliseconds` for the window to be shown or exposed.
bool WaitUntilShown(SDL_Window* window, Uint32 milliseconds) {
  const Uint32 id = SDL_GetWindowID(window);
  const Uint32 start = SDL_GetTicks();
  while (SDL_GetTicks() - start < milliseconds) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.windowID == id &&
          (event.window.event == SDL_WINDOWEVENT_SHOWN ||
           event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
        return true;
      }
    }
    SDL_Delay(10);
  }
  return false;
}

TEST(Window, OpensOnTheDisplayIsDrawnIntoAndCloses) {
  SDL_SetMainReady();
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
#if defined(_WIN32)
  EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "windows");
#else
  EXPECT_EQ(std::string(SDL_GetCurrentVideoDriver()), "x11");
#endif
  SDL_Window* window = SDL_CreateWindow("Velmara", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        626, 552, SDL_WINDOW_SHOWN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  EXPECT_TRUE(WaitUntilShown(window, 10000));
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 626);
  EXPECT_EQ(height, 552);

  SDL_Surface* surface = SDL_GetWindowSurface(window);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  EXPECT_EQ(surface->w, 626);
  EXPECT_EQ(surface->h, 552);
  EXPECT_EQ(SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 96, 0)), 0);
  EXPECT_EQ(SDL_UpdateWindowSurface(window), 0) << SDL_GetError();

  SDL_DestroyWindow(window);
  EXPECT_EQ(SDL_GetWindowFromID(SDL_GetWindowID(window)), nullptr);
  SDL_Quit();
}

}  // namespace
