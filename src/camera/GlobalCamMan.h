#pragma once
// The game's camera-effects hub: any component asks for a shake or a screen flash without knowing a camera;
// level cameras subscribe when they are created. Static state for the whole run; main thread only.
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/data/Serializer.h"

class GlobalCamMan {
 public:
  // One full-screen flash: fade in to Power, hold, then fade out; durations of 0 or less skip their phase.
  struct FlashData {
    static void Describe(platform::RecordBuilder<FlashData>& r);

    // Its alpha is ignored: the camera drives the overlay's alpha itself.
    platform::Color Color = platform::Color::White();
    float Power = 0.0f;
    float ShowDuration = 0.0f;
    float VisibleDuration = 0.0f;
    float HideDuration = 0.0f;
  };

  using CamShakeEvent = platform::Event<float, float>;
  using CamFlashEvent = platform::Event<FlashData>;

  GlobalCamMan() = delete;

  // Repeated calls keep the lists and their subscribers.
  static void Initialize();
  // Requests made before the first camera's Initialize are dropped, not queued.
  static void Shake(float power, float duration);
  static void Flash(FlashData data);

  // Absent until Initialize. Receivers that are gone are skipped when a list is raised.
  static inline std::unique_ptr<CamShakeEvent> OnCamShake;
  static inline std::unique_ptr<CamFlashEvent> OnCamFlash;
  static inline bool initialized = false;
};
