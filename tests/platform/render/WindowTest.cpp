/*
 * The window is tested by pushing hand-made SDL events into the queue and polling them, then
 * comparing the returned flags and the window's own state. Flags describe what changed during one
 * poll, while focus and fullscreen carry over from poll to poll. The tests need SDL's offscreen
 * driver and skip without it, except for the default size, which is plain arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Window.h"

namespace platform {
namespace {

TEST(Window, DefaultSizeIsPortraitFittedToTheDesktop) {
  const struct {
    glm::ivec2 usable;
    glm::ivec2 expected;
  } cases[] = {
      {{1920, 1040}, {538, 957}},    // a landscape laptop: the height decides
      {{3840, 2160}, {1080, 1920}},  // room to spare: never larger than the portrait shape
      {{800, 2400}, {736, 1308}},    // a tall, narrow screen: the width decides
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Window::DefaultSize(c.usable), c.expected) << c.usable.x << " x " << c.usable.y;
  }
}

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL reads the driver name when its video part starts, so this has to come before Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!myWindow.Open({"window test", 64, 48, false})) {
      GTEST_SKIP() << "no GL window on the offscreen video driver (SDL or EGL missing on this machine)";
    }
  }

  // Taken by value because SDL_PushEvent wants a non-const pointer; SDL copies the event into its
  // queue. A result of 1 means it was queued and not filtered out.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

  Window myWindow;
};

TEST_F(WindowTest, ReportsItsSizesInPointsAndPixels) {
  EXPECT_EQ(myWindow.SizeInPoints(), glm::ivec2(64, 48));
  EXPECT_EQ(myWindow.DrawableSize(), glm::ivec2(64, 48));
  EXPECT_EQ(myWindow.PixelsPerPoint(), glm::vec2(1.0f));
  EXPECT_GT(myWindow.Dpi(), 0.0f);
  EXPECT_NE(Window::GetProcAddress("glClear"), nullptr);
  // With both hints at 0, SDL makes no mouse events from touches and no touches from the mouse, so
  // one press does not arrive twice.
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_TOUCH_MOUSE_EVENTS), "0");
  EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_TOUCH_EVENTS), "0");
}

TEST_F(WindowTest, HandlesWindowEventsAndPassesEveryEventOn) {
  std::vector<Uint32> seen;
  myWindow.SetEventHandler([&](const SDL_Event& event) { seen.push_back(event.type); });
  // Opening the window may have queued events of its own. Pumping first brings them into the
  // queue, so that the flush removes them and the polls below see what the test pushed.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(focus);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_a;
  Push(key);
  WindowEvents events = myWindow.PollEvents();
  EXPECT_TRUE(events.focusLost);
  EXPECT_FALSE(events.quit);
  EXPECT_FALSE(myWindow.HasFocus());
  EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32{SDL_KEYDOWN}), seen.end()) << "keys go on to the input layer";

  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  Push(focus);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  events = myWindow.PollEvents();
  EXPECT_TRUE(events.focusGained);
  EXPECT_TRUE(events.quit);
  EXPECT_TRUE(myWindow.HasFocus());
}

// A hidden window (a browser tab in the background) is as much in the background as one without the focus; it
// comes back only when it is both shown and focused.
TEST_F(WindowTest, LosingTheFocusOrBeingHiddenSendsTheWindowToTheBackgroundOnce) {
  // Each step builds on the state left by the one before. The first four hide the window and then
  // take the focus, the last four do it the other way round. In both halves the first event
  // reports the loss, the second adds nothing, and the return is reported once both conditions are
  // undone.
  const struct {
    Uint8 event;
    bool lost;
    bool gained;
  } steps[] = {
      {SDL_WINDOWEVENT_HIDDEN, true, false},       {SDL_WINDOWEVENT_FOCUS_LOST, false, false},
      {SDL_WINDOWEVENT_SHOWN, false, false},       {SDL_WINDOWEVENT_FOCUS_GAINED, false, true},
      {SDL_WINDOWEVENT_FOCUS_LOST, true, false},   {SDL_WINDOWEVENT_HIDDEN, false, false},
      {SDL_WINDOWEVENT_FOCUS_GAINED, false, false}, {SDL_WINDOWEVENT_SHOWN, false, true},
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  int step = 0;
  for (const auto& s : steps) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = s.event;
    Push(event);
    const WindowEvents events = myWindow.PollEvents();
    EXPECT_EQ(events.focusLost, s.lost) << "step " << step;
    EXPECT_EQ(events.focusGained, s.gained) << "step " << step;
    ++step;
  }
}

TEST_F(WindowTest, AltEnterTogglesFullscreen) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RETURN;
  key.key.keysym.mod = KMOD_LALT;
  Push(key);
  myWindow.PollEvents();
  EXPECT_TRUE(myWindow.IsFullscreen());
  // SDL marks the key-downs of a held key with a non-zero repeat; without that check, holding the
  // keys would flip the mode back and forth.
  key.key.repeat = 1;
  Push(key);
  myWindow.PollEvents();
  EXPECT_TRUE(myWindow.IsFullscreen()) << "a held key toggles once";
  key.key.repeat = 0;
  Push(key);
  myWindow.PollEvents();
  EXPECT_FALSE(myWindow.IsFullscreen());
}

}  // namespace
}  // namespace platform
