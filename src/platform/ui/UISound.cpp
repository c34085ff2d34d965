/*
 * Passes a clip name to the hook when both are present.
 */
#include "platform/ui/UISound.h"

namespace platform {

void UISound::Play(const std::string& clip) {
  if (!clip.empty() && play) play(clip);
}

}  // namespace platform
