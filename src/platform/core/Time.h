#pragma once
// Game time as the frame loop sees it; written only by the engine.
namespace platform {

class Time {
 public:
  static inline float time = 0.0f;            // scaled time at frame start (the fixed-step time inside FixedUpdate)
  static inline float deltaTime = 0.0f;       // scaled frame delta (the fixed step inside FixedUpdate)
  static inline float unscaledTime = 0.0f;
  static inline float unscaledDeltaTime = 0.0f;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0.0f;
  static inline float timeScale = 1.0f;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int frameCount = 0;          // the frame being run, from 1; between frames, the last one

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0.0f;
    fixedDeltaTime = 0.02f;
    timeScale = 1.0f;
    frameCount = 0;
  }
};

}  // namespace platform
