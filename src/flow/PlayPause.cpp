/*
 * Each reason owns one bit of ourHeld. With both held it is 3; releasing SkinShop leaves 1, so
 * time stays stopped.
 */
#include "flow/PlayPause.h"

#include "platform/core/Time.h"

void PlayPause::Hold(Reason reason, bool held) {
  const auto bit = static_cast<std::uint8_t>(reason);
  ourHeld = held ? static_cast<std::uint8_t>(ourHeld | bit) : static_cast<std::uint8_t>(ourHeld & ~bit);
  platform::Time::timeScale = ourHeld != 0 ? 0.0f : 1.0f;
}
