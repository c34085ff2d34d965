/*
 * Feeds hand-built SDL events to an SdlInputSource and reads the result through the static Input
 * queries. Events go in through Handle, and the poll in Frame then publishes them as one frame's
 * state, so each test handles events first and calls Frame before it checks. The fixture maps a
 * 540 by 960 window to 1080 by 1920 pixels, which doubles mouse coordinates, and y is turned to
 * count from the bottom.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"

using namespace platform;

namespace {

// SDL_Event is a union, so the fields filled must be those of the event type. The which argument
// separates a real mouse, 0 here, from the mouse events SDL makes out of touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.which = which;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.which = which;
  }
  return event;
}

// Finger coordinates are fractions of the window from 0 to 1, not points as for the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override { source.SetScreenMapping({540, 960}, {1080, 1920}); }
  void Frame() { source.PollInput(); }
  SdlInputSource source;
};

}  // namespace

TEST_F(SdlInput, MousePointsBecomeDrawablePixelsFromTheBottomLeft) {
  // x becomes 100 * 2 = 200, and y becomes (960 - 160) * 2 = 1600.
  source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 160));
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(200, 1600));
  Frame();
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerHeld());
}

TEST_F(SdlInput, ATapCountsOnceThoughSdlEchoesItAsAMouseClick) {
  // The finger lands at 0.5 * 1080 = 540 and (1 - 0.25) * 1920 = 1440. The echo at 270, 240 in
  // window points is the same spot.
  source.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::PointerPosition(), glm::vec2(540, 1440));
  ASSERT_EQ(Input::TouchCount(), 1);
  source.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
  source.Handle(Mouse(SDL_MOUSEBUTTONUP, 270, 240, SDL_TOUCH_MOUSEID));
  // A late echoed press after the finger has lifted: if it counted, this frame would show a new
  // pointer down.
  source.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_FALSE(Input::GetPointerHeld());
}

TEST_F(SdlInput, SecondFingerIsATouchButNotThePointer) {
  source.Handle(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f));
  source.Handle(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  Frame();
  EXPECT_EQ(Input::TouchCount(), 2);
  // Only the second finger moves, so the pointer must stay with the first one at 0.1 * 1080 = 108.
  source.Handle(Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f));
  Frame();
  EXPECT_NEAR(Input::PointerPosition().x, 108.0f, 1e-3);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
}

TEST_F(SdlInput, KeysByLowerCaseNameForOneFrame) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_e;
  source.Handle(key);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("e"));
  // No key-up was sent, so the key is still held in this frame, but its press is over.
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("e"));
  EXPECT_TRUE(Input::GetKey("e"));
  EXPECT_EQ(SdlInputSource::KeyName(SDLK_LALT), "left alt");
}
