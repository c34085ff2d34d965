#pragma once
// Steps every enabled animator and clip player in the frame's Animate step, with scaled time.
#include <vector>

#include "platform/core/EngineSystem.h"

namespace platform {

class PoseSource;

class AnimationSystem : public EngineSystem {
 public:
  void Animate() override;

  // Called from OnEnable and OnDisable. The list lives beside the system, so components enabled before
  // the system is added are still stepped.
  static void Register(PoseSource* source);
  static void Unregister(PoseSource* source);

 private:
  static std::vector<PoseSource*>& Sources();
  static inline bool ourHasGaps = false;
};

}  // namespace platform
