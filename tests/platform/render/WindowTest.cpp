#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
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

// F11 and Alt+Enter switch between the window and full screen once per press, and say so, so that the game can
// remember the choice; other keys, a held key and Enter without Alt do nothing of the kind.
TEST_F(WindowTest, F11OrAltEnterSwitchFullScreenOncePerPress) {
  const struct {
    const char* what;
    SDL_Keycode key;
    Uint16 mod;
    Uint8 repeat;
    bool switches;
  } presses[] = {
      {"Alt+Enter", SDLK_RETURN, KMOD_LALT, 0, true},       {"held Alt+Enter", SDLK_RETURN, KMOD_LALT, 1, false},
      {"Enter", SDLK_RETURN, KMOD_NONE, 0, false},          {"F11", SDLK_F11, KMOD_NONE, 0, true},
      {"held F11", SDLK_F11, KMOD_NONE, 1, false},          {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, 0, true},
      {"F10", SDLK_F10, KMOD_NONE, 0, false},
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  bool fullscreen = false;
  for (const auto& press : presses) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = press.key;
    key.key.keysym.mod = press.mod;
    key.key.repeat = press.repeat;
    Push(key);
    const WindowEvents events = myWindow.PollEvents();
    fullscreen = fullscreen != press.switches;
    EXPECT_EQ(events.fullscreenSwitched, press.switches) << press.what;
    EXPECT_EQ(myWindow.IsFullscreen(), fullscreen) << press.what;
  }
}

// Gives the variables back their values at the end of a test, whatever it set them to.
class KeptEnvironment {
 public:
  explicit KeptEnvironment(std::vector<std::string> names) : myNames(std::move(names)) {
    for (const std::string& name : myNames) {
      const char* value = std::getenv(name.c_str());
      myValues.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~KeptEnvironment() {
    for (size_t i = 0; i < myNames.size(); ++i) {
      if (myValues[i]) setenv(myNames[i].c_str(), myValues[i]->c_str(), 1);
      else unsetenv(myNames[i].c_str());
    }
  }

 private:
  std::vector<std::string> myNames;
  std::vector<std::optional<std::string>> myValues;
};

// The window takes the application id as its class only while it is open (the game's own setting, not the user's,
// is the one given back), and opens full screen where asked.
TEST(WindowOpening, NamesItselfAfterTheApplicationAndOpensFullScreenWhereAsked) {
  const KeptEnvironment kept({"SDL_VIDEODRIVER", "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"});
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  unsetenv("SDL_VIDEO_X11_WMCLASS");
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "users.own", 1);
  Window window;
  WindowSettings settings{"window test", 64, 48, false};
  settings.appId = "org.example.Test";
  settings.fullscreen = true;
  if (!window.Open(settings)) GTEST_SKIP() << "no GL window on the offscreen video driver";
  EXPECT_STREQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), "org.example.Test");
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "users.own");
  EXPECT_TRUE(window.IsFullscreen());
  window.Close();
  EXPECT_EQ(std::getenv("SDL_VIDEO_X11_WMCLASS"), nullptr);
  EXPECT_STREQ(std::getenv("SDL_VIDEO_WAYLAND_WMCLASS"), "users.own");
}

// Where SDL finds no display it would draw offscreen, where nobody sees the game: that fails, unless it was asked for.
TEST(WindowOpening, WithoutADisplayFailsUnlessOffscreenWasAskedFor) {
  const KeptEnvironment kept({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  {
    LogCapture log;
    Window window;
    EXPECT_FALSE(window.Open({"window test", 64, 48, false}));
    EXPECT_TRUE(window.NoDisplay());
    EXPECT_FALSE(window.IsOpen());
    EXPECT_TRUE(log.ContainsError("Window: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)"));
  }
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Window window;
  const bool opened = window.Open({"window test", 64, 48, false});
  EXPECT_FALSE(window.NoDisplay());
  if (!opened) GTEST_SKIP() << "no GL window on the offscreen video driver";
}

}  // namespace
}  // namespace platform
