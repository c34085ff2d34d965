#pragma once
// The game's SDL2 window with its GL context: GL ES 3.0 first, desktop GL 3.3 core where ES is missing.
// It handles window-level events itself (resize, focus, quit, full screen by F11 or Alt+Enter) and hands every
// polled event on, so the input layer can read pointers, touches and keys from the same stream.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include "platform/input/SdlInputSource.h"
#include "platform/render/GlApi.h"

namespace platform {

struct WindowSettings {
  std::string title = "Pathblast";
  // 0 × 0 picks the portrait default fitted to the desktop.
  int width = 0;
  int height = 0;
  bool vsync = true;
  // Tried first; the other API is the fallback.
  GlApi firstApi = GlApi::Es30;
  bool fullscreen = false;
  // The application id ("org.example.Game"): the X11 window class and the Wayland app id, by which a desktop
  // matches the window to its menu entry. Empty: SDL names it after the executable.
  std::string appId;
  // The window's icon as a PNG file's bytes; empty: none.
  std::span<const unsigned char> iconPng;
};

// What PollEvents saw since the last call.
struct WindowEvents {
  bool quit = false;
  // The window came to the foreground (focused and shown) or left it (lost the focus or was hidden).
  bool focusGained = false;
  bool focusLost = false;
  bool resized = false;
  // The player switched between the window and full screen (F11 or Alt+Enter).
  bool fullscreenSwitched = false;
};

class Window {
 public:
  using EventHandler = std::function<void(const SDL_Event&)>;

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Failure is logged; the caller exits. NoDisplay tells a failure for want of a display: no video driver of SDL's
  // would start, or only its offscreen one, where nobody sees the game, and that was not asked for (SDL_VIDEODRIVER).
  bool Open(const WindowSettings& settings);
  bool NoDisplay() const { return curNoDisplay; }
  void Close();
  bool IsOpen() const { return myWindow != nullptr; }

  void SetEventHandler(EventHandler handler) { myEventHandler = std::move(handler); }
  // Every polled event also goes to `input`, which learns how the window's points map to its pixels.
  void SendInputTo(SdlInputSource& input) { myInput = &input; }
  WindowEvents PollEvents();
  void SwapBuffers();

  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  bool HasFocus() const { return curFocused; }

  glm::ivec2 SizeInPoints() const;
  glm::ivec2 DrawableSize() const;
  // Multiplies pointer coordinates (points) into drawable pixels.
  glm::vec2 PixelsPerPoint() const;
  // Dots per inch of the window's display; 96 where the display does not say.
  float Dpi() const;

  GlApi Api() const { return myApi; }
  static void* GetProcAddress(const char* name);

  // The portrait 1080 × 1920 shape, scaled down to fit inside the usable desktop area.
  static glm::ivec2 DefaultSize(glm::ivec2 usableBounds);

 private:
  bool CreateContext(GlApi api, const WindowSettings& settings);
  bool FailForWantOfDisplay(const std::string& why);
  void NameAfter(const std::string& appId);
  void SetIcon(std::span<const unsigned char> png);
  void HandleWindowEvent(const SDL_Event& event, WindowEvents& events);
  bool InForeground() const { return curFocused && curShown; }

  SDL_Window* myWindow = nullptr;
  SDL_GLContext myContext = nullptr;
  GlApi myApi = GlApi::Es30;
  EventHandler myEventHandler;
  SdlInputSource* myInput = nullptr;
  bool curFocused = true;
  bool curShown = true;
  bool myOwnsVideo = false;
  bool curNoDisplay = false;
  // The environment variables that NameAfter set, unset again at Close.
  std::vector<const char*> myNamingVariables;
};

}  // namespace platform
