#pragma once
// The utility kit's camera: stands on a view's forward axis, faces the view and fits its rectangle to the screen,
// at once or eased after a delay, and plays the view changes, shakes and flashes asked for through the kit hub.
#include <array>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "camera/CameraFraming.h"
#include "camera/TeskCameraView.h"
#include "camera/TeskGlobalCamMan.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace TeskUtilities {

class TeskCamera : public platform::Component {
  PLATFORM_TYPE(TeskCamera)
 public:
  using CoveringType = CameraFraming::CoveringType;
  using Pivot = CameraFraming::Pivot;
  // Pos keeps the field of view and moves along the view's axis; FoV keeps the distance and zooms.
  enum class AdaptionType { Pos = 0, FoV = 1 };
  friend constexpr auto EnumNames(AdaptionType) { return std::to_array<std::string_view>({"Pos", "FoV"}); }

  static void Describe(platform::TypeBuilder<TeskCamera>& t);

  void Awake() override;

  // A duration of 0.001 s or less applies at once and ignores the delay.
  void CoverView(const TeskCameraView& view, float delay, float duration);
  void Shake(float power, float duration);
  void Flash(GlobalCamMan::FlashData data);

  platform::Ref<TeskCameraView> initialView;
  AdaptionType camAdaptionType = AdaptionType::Pos;
  platform::Ref<platform::Image> flasher;
  platform::Ref<platform::Camera> myCam;
  // Where the camera rests: a shake returns here. Follows every view change, step by step while it is eased.
  glm::vec3 normalPos{0.0f};
  glm::vec3 curShakeOffset{0.0f};  // where the running shake holds the camera, from normalPos
  platform::RoutineHandle coveringEnum;
  platform::RoutineHandle shakingEnum;
  platform::RoutineHandle flashingEnum;

 private:
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
  };
  Pose CurrentPose() const;
  Pose TargetPose(const TeskCameraView& view) const;
  void SetPose(const Pose& pose);
};

}  // namespace TeskUtilities
