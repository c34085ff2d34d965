/*
 * Opens an SDL window with a GL context, trying one API and then the other, and turns SDL's event
 * queue into a summary for each poll. Open names the application, starts video, rejects an
 * offscreen driver nobody asked for, and only then creates the context on which vsync, icon and
 * full screen depend. Its failures after that start go through Close, which undoes whatever has
 * been set up so far. PollEvents updates the window's own state before passing an event on, then
 * refreshes the input's mapping from points to pixels.
 */
#include "platform/render/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#ifndef __EMSCRIPTEN__
#include <stb_image.h>
#endif

#include "platform/core/Log.h"

namespace platform {
namespace {

constexpr glm::ivec2 kPortraitShape(1080, 1920);
// Leaves room for the title bar and frame, which the usable bounds do not include.
constexpr float kDesktopFill = 0.92f;
constexpr float kFallbackDpi = 96.0f;

const char* ApiName(GlApi api) { return api == GlApi::Es30 ? "GL ES 3.0" : "GL 3.3 core"; }

// SDL's last resort where it finds no display: it draws, but nobody sees it.
bool OffscreenUnasked() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // the environment's SDL_VIDEODRIVER, too
  const char* current = SDL_GetCurrentVideoDriver();
  // The hint may be a list such as "x11,offscreen", so finding the word anywhere in it counts as
  // asking.
  return current && std::string_view(current) == "offscreen" &&
         !(asked && std::string_view(asked).find("offscreen") != std::string_view::npos);
}

bool SwitchesFullscreen(const SDL_KeyboardEvent& key) {
  // Holding the key down sends repeats, which would flip the mode back and forth.
  if (key.repeat != 0) return false;
  return key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT));
}

}  // namespace

Window::~Window() { Close(); }

bool Window::Open(const WindowSettings& settings) {
  // A tap must reach the game once: as a touch, not also as a synthetic mouse click (and the reverse).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  curNoDisplay = false;
  NameAfter(settings.appId);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return FailForWantOfDisplay(std::string("SDL: ") + SDL_GetError());
  // Set only once the start has succeeded, so that Close gives back exactly the one reference to
  // SDL's counted video subsystem taken here.
  myOwnsVideo = true;
  // The driver SDL settled on is known only after video has started.
  if (OffscreenUnasked()) {
    const bool named = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
    return FailForWantOfDisplay(std::string("DISPLAY and WAYLAND_DISPLAY ") +
                                (named ? "name none that answers" : "are unset"));
  }
  const GlApi fallback = settings.firstApi == GlApi::Es30 ? GlApi::Core33 : GlApi::Es30;
  // A failed attempt destroys its own window, so the second one starts afresh.
  if (!CreateContext(settings.firstApi, settings) && !CreateContext(fallback, settings)) {
    Log::Error("Window: neither GL ES 3.0 nor GL 3.3 core is available");
    Close();
    return false;
  }
  // The swap interval belongs to the current context, so this has to follow CreateContext. A
  // refusal costs only the vsync, not the window.
  if (settings.vsync && SDL_GL_SetSwapInterval(1) != 0) {
    Log::Warning("Window: vsync is not available; use a frame-rate cap");
  }
  SetIcon(settings.iconPng);
  if (settings.fullscreen) SetFullscreen(true);
  const glm::ivec2 drawable = DrawableSize();
  Log::Info("Window: " + std::to_string(drawable.x) + " x " + std::to_string(drawable.y) + " pixels" +
            (IsFullscreen() ? ", full screen, " : ", ") + ApiName(myApi) + " on " + SDL_GetCurrentVideoDriver());
  return true;
}

bool Window::FailForWantOfDisplay(const std::string& why) {
  Log::Error("Window: no display to open a window on (" + why +
             "): play on a desktop, or run with --headless, or draw offscreen with SDL_VIDEODRIVER=offscreen");
  // Close leaves this flag alone, so NoDisplay still answers after the cleanup; the next Open
  // resets it.
  curNoDisplay = true;
  Close();
  return false;
}

// SDL 2.26 reads the X11 window class and the Wayland app id from these variables as its video starts and its
// windows open; a user's own setting wins.
void Window::NameAfter(const std::string& appId) {
  if (appId.empty()) return;
  for (const char* name : {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"}) {
    // Variables that already exist are not recorded either, so Close never removes a user's own.
    if (std::getenv(name) != nullptr) continue;
    setenv(name, appId.c_str(), 0);
    myNamingVariables.push_back(name);
  }
}

void Window::SetIcon(std::span<const unsigned char> png) {
#ifndef __EMSCRIPTEN__  // a page's icon is the browser's business
  if (png.empty()) return;
  int width = 0, height = 0, channels = 0;
  // The final 4 forces RGBA whatever the PNG holds, which the row length of width * 4 and the
  // surface format below rely on.
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels, 4);
  if (pixels == nullptr) {
    Log::Warning(std::string("Window: the icon is no PNG image: ") + stbi_failure_reason());
    return;
  }
  // The surface borrows the pixels instead of copying them, so they are freed only after it.
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon != nullptr) {
    SDL_SetWindowIcon(myWindow, icon);
    SDL_FreeSurface(icon);
  }
  stbi_image_free(pixels);
#else
  (void)png;
#endif
}

bool Window::CreateContext(GlApi api, const WindowSettings& settings) {
  // Clears what a failed first attempt asked for. SDL reads these attributes while creating the
  // window and context, so they are set before both.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      api == GlApi::Es30 ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, api == GlApi::Es30 ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  glm::ivec2 size(settings.width, settings.height);
  // One missing dimension discards the other as well, and the default shape is used.
  if (size.x <= 0 || size.y <= 0) {
    // If the display's bounds cannot be read, these stand in, and DefaultSize makes 994 x 1766 of
    // them.
    SDL_Rect usable{0, 0, kPortraitShape.x, kPortraitShape.y};
    SDL_GetDisplayUsableBounds(0, &usable);
    size = DefaultSize({usable.w, usable.h});
  }
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  myWindow =
      SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (myWindow != nullptr) {
    myContext = SDL_GL_CreateContext(myWindow);
  }
  // Also reached when the window itself failed, as no context was tried then. The error is logged
  // before the window is destroyed, since that call could replace SDL's message.
  if (myContext == nullptr) {
    Log::Warning(std::string("Window: no ") + ApiName(api) + " context: " + SDL_GetError());
    if (myWindow != nullptr) {
      SDL_DestroyWindow(myWindow);
      myWindow = nullptr;
    }
    return false;
  }
  myApi = api;
  return true;
}

// Goes in the reverse order of Open, the context before its window and video last. Each step
// clears its own marker, so a second call, as from the destructor, does nothing.
void Window::Close() {
  if (myContext != nullptr) {
    SDL_GL_DeleteContext(myContext);
    myContext = nullptr;
  }
  if (myWindow != nullptr) {
    SDL_DestroyWindow(myWindow);
    myWindow = nullptr;
  }
  if (myOwnsVideo) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    myOwnsVideo = false;
  }
  for (const char* name : myNamingVariables) unsetenv(name);
  myNamingVariables.clear();
}

WindowEvents Window::PollEvents() {
  WindowEvents events;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleWindowEvent(event, events);
    if (myEventHandler) {
      myEventHandler(event);
    }
    if (myInput) myInput->Handle(event);
  }
  // Done on every poll, not just after a resize, since the scale can change when the window moves
  // to another display.
  if (myInput) myInput->SetScreenMapping(SizeInPoints(), DrawableSize());
  return events;
}

void Window::HandleWindowEvent(const SDL_Event& event, WindowEvents& events) {
  if (event.type == SDL_QUIT) {
    events.quit = true;
  } else if (event.type == SDL_KEYDOWN && SwitchesFullscreen(event.key)) {
    SetFullscreen(!IsFullscreen());
    events.fullscreenSwitched = true;
  } else if (event.type == SDL_WINDOWEVENT) {
    // Foreground needs both focus and visibility, so it is compared before and after the event.
    // Losing focus while already hidden therefore reports nothing new. A loss and a return within
    // one poll set both flags.
    const bool wasInFront = InForeground();
    switch (event.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: curFocused = true; break;
      case SDL_WINDOWEVENT_FOCUS_LOST: curFocused = false; break;
      // A browser tab in the background keeps its focus but is hidden.
      case SDL_WINDOWEVENT_SHOWN: curShown = true; break;
      case SDL_WINDOWEVENT_HIDDEN: curShown = false; break;
      case SDL_WINDOWEVENT_SIZE_CHANGED: events.resized = true; break;
      default: break;
    }
    events.focusLost = events.focusLost || (wasInFront && !InForeground());
    events.focusGained = events.focusGained || (!wasInFront && InForeground());
  }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(myWindow); }

void Window::SetFullscreen(bool fullscreen) {
  // The desktop variant covers the screen without changing the display's resolution.
  if (SDL_SetWindowFullscreen(myWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("Window: cannot switch fullscreen: ") + SDL_GetError());
  }
}

bool Window::IsFullscreen() const {
  return myWindow != nullptr && (SDL_GetWindowFlags(myWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

glm::ivec2 Window::SizeInPoints() const {
  glm::ivec2 size(0);
  SDL_GetWindowSize(myWindow, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size(0);
  SDL_GL_GetDrawableSize(myWindow, &size.x, &size.y);
  return size;
}

// A window of 540 x 960 points with 1080 x 1920 pixels gives (2, 2). An empty size gives 1, which
// avoids dividing by zero.
glm::vec2 Window::PixelsPerPoint() const {
  const glm::vec2 points(SizeInPoints());
  return points.x > 0 && points.y > 0 ? glm::vec2(DrawableSize()) / points : glm::vec2(1.0f);
}

float Window::Dpi() const {
  float diagonal = 0.0f;
  const bool known = SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(myWindow), &diagonal, nullptr, nullptr) == 0;
  return known && diagonal > 0.0f ? diagonal : kFallbackDpi;
}

// Call it after Open, because SDL needs a current context for valid GL addresses.
void* Window::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

glm::ivec2 Window::DefaultSize(glm::ivec2 usableBounds) {
  // One scale for both axes keeps the 9:16 shape, and the 1.0 stops it from growing on large
  // desktops. For usable bounds of 1920 x 1040 the height decides: 0.92 * 1040 / 1920 is about
  // 0.498, giving 538 x 957.
  const float scale = std::min({1.0f, kDesktopFill * static_cast<float>(usableBounds.x) / kPortraitShape.x,
                                kDesktopFill * static_cast<float>(usableBounds.y) / kPortraitShape.y});
  return {static_cast<int>(std::lround(kPortraitShape.x * scale)),
          static_cast<int>(std::lround(kPortraitShape.y * scale))};
}

}  // namespace platform
