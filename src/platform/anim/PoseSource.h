#pragma once
// A component the animation pass steps once a frame (animators and clip players).
namespace platform {

class PoseSource {
 public:
  virtual ~PoseSource() = default;
  // `deltaTime` is scaled game time: nothing moves while the game stands still.
  virtual void AdvancePose(float deltaTime) = 0;
};

}  // namespace platform
