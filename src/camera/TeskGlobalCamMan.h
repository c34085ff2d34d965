#pragma once
// The utility kit's camera-effects hub: view changes, shakes and screen flashes asked for by anything in a scene
// without knowing a camera; kit cameras subscribe when they are created. It shares nothing with the game's hub,
// so neither hub's requests reach the other's cameras. Static state for the whole run; main thread only.
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Event.h"
#include "platform/data/Serializer.h"

namespace TeskUtilities {

class TeskCameraView;

class GlobalCamMan {
 public:
  // One full-screen flash: fade in to Power, hold, then fade out; durations of 0 or less skip their phase.
  struct FlashData {
    static void Describe(platform::RecordBuilder<FlashData>& r);

    // Its alpha is ignored: the camera drives the overlay's alpha itself.
    platform::Color Color = platform::Color::White();
    float Power = 0.0f;            ///< peak opacity, 0..1
    float ShowDuration = 0.0f;     ///< seconds
    float VisibleDuration = 0.0f;  ///< seconds
    float HideDuration = 0.0f;     ///< seconds
  };

  using CamChangeViewEvent = platform::Event<const TeskCameraView&, float, float>;
  using CamShakeEvent = platform::Event<float, float>;
  using CamFlashEvent = platform::Event<FlashData>;

  GlobalCamMan() = delete;

  // Repeated calls keep the lists and their subscribers.
  static void Initialize();
  // Requests made before the first kit camera's Initialize are dropped, not queued; arguments pass unchecked.
  static void ChangeView(const TeskCameraView& view, float delay, float duration);
  static void Shake(float power, float duration);
  static void Flash(FlashData data);

  // Absent until Initialize. Receivers that are gone are skipped when a list is raised.
  static inline std::unique_ptr<CamShakeEvent> OnShake;
  static inline std::unique_ptr<CamFlashEvent> OnFlash;
  static inline std::unique_ptr<CamChangeViewEvent> OnChangeView;
  static inline bool initialized = false;
};

}  // namespace TeskUtilities
