#pragma once
// Something drawn in screen pixels after the world each frame (a screen canvas), in ascending order.
namespace platform {

class RenderDevice;

class ScreenPass {
 public:
  virtual ~ScreenPass() = default;
  virtual int ScreenOrder() const { return 0; }
  virtual void DrawScreen(RenderDevice& device) = 0;
};

}  // namespace platform
