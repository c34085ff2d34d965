#pragma once
// Marks a rectangle for the kit camera to frame: centred on its object, as wide and high as the object's local
// scale x and y, along the object's right and up axes, facing along its forward axis, where the camera will stand.
#include "camera/CameraFraming.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace TeskUtilities {

class TeskCameraView : public platform::Component {
  PLATFORM_TYPE(TeskCameraView)
 public:
  static void Describe(platform::TypeBuilder<TeskCameraView>& t);

  CameraFraming::CoveringType CoveringType() const { return coveringType; }
  CameraFraming::Pivot Pivot() const { return pivot; }

  CameraFraming::CoveringType coveringType = CameraFraming::CoveringType::FitInside;
  CameraFraming::Pivot pivot = CameraFraming::Pivot::Center;
};

}  // namespace TeskUtilities
