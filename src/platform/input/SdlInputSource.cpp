/*
 * Queues window events as they arrive and replays them into the InputState at the next Poll. Mouse
 * and finger positions both become drawable pixels with the origin at the bottom left, using the
 * sizes kept by SetScreenMapping. myPointerFinger tells which finger drives the single pointer;
 * while one does, mouse motion is ignored, and other fingers change only the touch list.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <cctype>

namespace platform {

void SdlInputSource::Handle(const SDL_Event& event) { myQueue.push_back(event); }

void SdlInputSource::SetScreenMapping(const glm::vec2& sizeInPoints, const glm::vec2& drawableSize) {
  // The floor of 1 keeps MousePixels from dividing by zero when a size comes in empty.
  myPointsSize = glm::max(sizeInPoints, glm::vec2(1.0f));
  myDrawableSize = glm::max(drawableSize, glm::vec2(1.0f));
}

// SDL counts y down from the top, so it is flipped before scaling. With 400 x 800 points on 800 x
// 1600 pixels, (100, 200) becomes (200, 1200).
glm::vec2 SdlInputSource::MousePixels(int x, int y) const {
  const glm::vec2 scale = myDrawableSize / myPointsSize;
  return {static_cast<float>(x) * scale.x, (myPointsSize.y - static_cast<float>(y)) * scale.y};
}

// Finger positions are fractions of the window, so points play no part: y = 0.25 on 1600 pixels
// gives 1200.
glm::vec2 SdlInputSource::FingerPixels(float x, float y) const {
  return {x * myDrawableSize.x, (1.0f - y) * myDrawableSize.y};
}

void SdlInputSource::Poll(InputState& state) {
  for (const SDL_Event& event : myQueue) Apply(event, state);
  myQueue.clear();
}

void SdlInputSource::Apply(const SDL_Event& event, InputState& state) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events; their mouse echo would count them twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      if (event.type == SDL_MOUSEBUTTONDOWN) state.PointerPress(MousePixels(event.button.x, event.button.y));
      else state.PointerRelease(MousePixels(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID && myPointerFinger < 0)
        state.PointerMove(MousePixels(event.motion.x, event.motion.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: ApplyFinger(event.tfinger, event.type, state); break;
    case SDL_KEYDOWN:
      // A held key sends repeated key-downs, which would otherwise enter keysDown again and look
      // like new presses.
      if (!event.key.repeat) state.PressKey(KeyName(event.key.keysym.sym));
      break;
    case SDL_KEYUP: state.ReleaseKey(KeyName(event.key.keysym.sym)); break;
    case SDL_TEXTINPUT: state.text += event.text.text; break;
    default: break;
  }
}

void SdlInputSource::ApplyFinger(const SDL_TouchFingerEvent& finger, Uint32 type, InputState& state) {
  const glm::vec2 position = FingerPixels(finger.x, finger.y);
  const int id = static_cast<int>(finger.fingerId);
  auto touch = std::find_if(state.touches.begin(), state.touches.end(), [&](const Touch& t) { return t.fingerId == id; });
  if (type == SDL_FINGERDOWN) {
    if (touch == state.touches.end()) state.touches.push_back({id, position, TouchPhase::Began});
    // The first finger down keeps the pointer until it lifts. A finger already resting then does
    // not inherit it; the next one put down does.
    if (myPointerFinger < 0) {
      myPointerFinger = finger.fingerId;
      state.PointerPress(position);
    }
    return;
  }
  if (touch != state.touches.end()) {
    touch->position = position;
    if (type == SDL_FINGERUP) touch->phase = TouchPhase::Ended;
    else if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  }
  if (finger.fingerId != myPointerFinger) return;
  if (type == SDL_FINGERUP) {
    state.PointerRelease(position);
    myPointerFinger = -1;
  } else {
    state.PointerMove(position);
  }
}

std::string SdlInputSource::KeyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // Gives names such as "left alt" for SDL's "Left Alt". The unsigned char matters because tolower
  // is undefined for negative values other than EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

std::string SdlInputSource::Clipboard() {
  char* text = SDL_GetClipboardText();
  // Copied before the free, since the buffer belongs to the caller and SDL_free ends it.
  std::string copy = text ? text : "";
  SDL_free(text);
  return copy;
}

void SdlInputSource::SetClipboard(const std::string& text) { SDL_SetClipboardText(text.c_str()); }

}  // namespace platform
