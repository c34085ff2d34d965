#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/PoseSource.h"
#include "platform/core/Time.h"

namespace platform {

std::vector<PoseSource*>& AnimationSystem::Sources() {
  static std::vector<PoseSource*> sources;
  return sources;
}

void AnimationSystem::Register(PoseSource* source) { Sources().push_back(source); }

// Leaves a gap rather than erasing: a source may be switched off from inside the pass.
void AnimationSystem::Unregister(PoseSource* source) {
  std::replace(Sources().begin(), Sources().end(), source, static_cast<PoseSource*>(nullptr));
  ourHasGaps = true;
}

void AnimationSystem::Animate() {
  std::vector<PoseSource*>& sources = Sources();
  const size_t count = sources.size();  // sources enabled during the pass start next frame
  for (size_t i = 0; i < count; ++i) {
    if (PoseSource* source = sources[i]) source->AdvancePose(Time::deltaTime);
  }
  if (ourHasGaps) {
    std::erase(sources, nullptr);
    ourHasGaps = false;
  }
}

}  // namespace platform
