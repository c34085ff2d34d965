#pragma once
// The level camera: frames the level's marked region for the device's screen shape, then plays the shakes and
// flashes requested through GlobalCamMan, and the field-of-view zooms of the slingshot mode.
#include <array>
#include <string_view>
#include <glm/glm.hpp>

#include "camera/CameraFraming.h"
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
  // The same coverings and pivots as the kit camera's views.
  using CoveringType = TeskUtilities::CameraFraming::CoveringType;
  using Pivot = TeskUtilities::CameraFraming::Pivot;
  enum class AdaptionType { ZPos = 0, FoV = 1 };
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

  // The camera's place without the running shake's offset.
  static glm::vec3 RestPosition(const platform::Camera& camera);
  // A screen point (pixels, z the depth along the view) in the world as the camera at rest sees it: a shake moves
  // the picture, not what the pointer aims at. Any camera without a level camera on its object is always at rest.
  static glm::vec3 ScreenToWorldPointAtRest(const platform::Camera& camera, const glm::vec3& screen);
  // The point of the plane z = planeZ (the level's drawing plane: 0) under a screen point, as the camera at rest
  // sees it: where the hero, a line drawer and a replay of a recorded stroke read the pointer.
  static glm::vec3 ScreenToPlane(const platform::Camera& camera, glm::vec2 screen, float planeZ = 0.0f);

  platform::Ref<platform::BoxCollider> initialBounds;
  CoveringType initialCoveringType = CoveringType::FitInside;
  Pivot initialCoveringPivot = Pivot::Center;
  AdaptionType camAdaptionType = AdaptionType::ZPos;
  bool screenShake = true;
  platform::Ref<platform::Image> flasher;
  platform::Ref<platform::Camera> myCam;
  glm::vec3 normalPos{0.0f};
  glm::vec3 curShakeOffset{0.0f};  // where the running shake holds the camera, from normalPos
  platform::RoutineHandle shakingEnum;
  platform::RoutineHandle flashingEnum;
  platform::RoutineHandle zoomingEnum;
  glm::ivec2 lastFramedScreen{0};

 private:
  platform::Routine ZoomingIn();
  platform::Routine ZoomingOut();
  void FrameInitialBounds();
};
