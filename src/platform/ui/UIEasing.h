#pragma once
// The few easing curves screen animations use; platform code keeps its own so it needs no game kit.
namespace platform {

class UIEasing {
 public:
  // Fast start, gentle landing: elements arriving on screen.
  static float OutCubic(float t);
  // Gentle start, fast finish: elements leaving.
  static float InCubic(float t);
  // Overshoots a little before settling: a pop.
  static float OutBack(float t);
};

}  // namespace platform
