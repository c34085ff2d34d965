#pragma once
// Input from the SDL window: the mouse and the first finger as one pointer, every finger as a touch,
// keys by name, typed text and the system clipboard.
#include <SDL2/SDL_events.h>

#include <vector>

#include "platform/input/InputSource.h"

namespace platform {

class SdlInputSource : public InputSource {
 public:
  // Every event the window polls, in order; applied at the start of the next frame.
  void Handle(const SDL_Event& event);
  // How window points map to drawable pixels (high-DPI screens have more pixels than points).
  void SetScreenMapping(const glm::vec2& sizeInPoints, const glm::vec2& drawableSize);
  void Poll(InputState& state) override;
  std::string Clipboard() override;
  void SetClipboard(const std::string& text) override;

  static std::string KeyName(SDL_Keycode key);

 private:
  glm::vec2 MousePixels(int x, int y) const;
  glm::vec2 FingerPixels(float x, float y) const;
  void Apply(const SDL_Event& event, InputState& state);
  void ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, InputState& state);

  std::vector<SDL_Event> myQueue;
  glm::vec2 myPointsSize{1080.0f, 1920.0f};
  glm::vec2 myDrawableSize{1080.0f, 1920.0f};
  SDL_FingerID myPointerFinger = -1;  // the finger that acts as the pointer, -1 when none
};

}  // namespace platform
