#pragma once
// A service the frame loop steps at its fixed points (input, physics, motions, animation, rendering).
namespace platform {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput() {}
  // One fixed step of `dt`, after FixedUpdate and the routines waiting for it.
  virtual void PhysicsStep(float) {}
  // After routines and delayed calls, before LateUpdate.
  virtual void UpdateMotions() {}
  virtual void Animate() {}
  virtual void Render() {}
  virtual void EndFrame() {}
};

}  // namespace platform
