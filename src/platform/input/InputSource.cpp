/*
 * Makes the newest source the current one, and clears the one-frame input before each Poll fills
 * the state.
 */
#include "platform/input/InputSource.h"

#include "platform/input/Input.h"

namespace platform {

InputSource::InputSource() { ourCurrent = this; }

InputSource::~InputSource() {
  if (ourCurrent == this) ourCurrent = nullptr;
}

void InputSource::PollInput() {
  InputState& state = Input::State();
  state.BeginFrame();
  Poll(state);
}

}  // namespace platform
