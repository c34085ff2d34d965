#pragma once
// The level camera: frames the level's marked region for the device's screen shape, then plays the shakes and
// flashes requested through GlobalCamMan, and the field-of-view zooms of the slingshot mode.
#include <array>
#include <string_view>
#include <glm/glm.hpp>

#include "camera/GlobalCamMan.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

class Cam : public platform::Component {
  PLATFORM_TYPE(Cam)
 public:
  enum class CoveringType { FitInside = 0, Envelope = 1 };
  enum class Pivot { Center = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, TopLeft = 5, TopRight = 6, BottomLeft = 7,
                     BottomRight = 8 };
  enum class AdaptionType { ZPos = 0, FoV = 1 };
  friend constexpr auto EnumNames(CoveringType) { return std::to_array<std::string_view>({"FitInside", "Envelope"}); }
  friend constexpr auto EnumNames(Pivot) {
    return std::to_array<std::string_view>(
        {"Center", "Top", "Bottom", "Left", "Right", "TopLeft", "TopRight", "BottomLeft", "BottomRight"});
  }
  friend constexpr auto EnumNames(AdaptionType) { return std::to_array<std::string_view>({"ZPos", "FoV"}); }

  static void Describe(platform::TypeBuilder<Cam>& t);

  void Awake() override;
  // Frames the level again when the screen changes shape (a resized or rotated window).
  void Update() override;

  // Frames the collider's world bounds with initialCoveringPivot and camAdaptionType.
  void CoverBounds(const platform::BoxCollider& collider, CoveringType coveringType);
  void Shake(float power, float duration);
  void Flash(GlobalCamMan::FlashData data);
  void ZoomIn();
  void ZoomOut();

  platform::Ref<platform::BoxCollider> initialBounds;
  CoveringType initialCoveringType = CoveringType::FitInside;
  Pivot initialCoveringPivot = Pivot::Center;
  AdaptionType camAdaptionType = AdaptionType::ZPos;
  bool screenShake = true;
  platform::Ref<platform::Image> flasher;
  platform::Ref<platform::Camera> myCam;
  glm::vec3 normalPos{0.0f};
  platform::RoutineHandle shakingEnum;
  platform::RoutineHandle flashingEnum;
  platform::RoutineHandle zoomingEnum;
  glm::ivec2 lastFramedScreen{0};

 private:
  platform::Routine Shaking(float power, float duration);
  platform::Routine Flashing(GlobalCamMan::FlashData data);
  platform::Routine ZoomingIn();
  platform::Routine ZoomingOut();
  // Stops the routine in `slot` if any, starts the new one and keeps its handle there.
  void Restart(platform::RoutineHandle& slot, platform::Routine routine);
  void SetFlasherAlpha(const GlobalCamMan::FlashData& data, float alpha);
  void FrameInitialBounds();
};
