#pragma once
// Ties a screen button of the camera-views scene to one view: a click asks every kit camera, through the kit hub,
// to move to it.
#include "camera/TeskCameraView.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

class CameraViewButton : public platform::Component {
  PLATFORM_TYPE(CameraViewButton)
 public:
  static void Describe(platform::TypeBuilder<CameraViewButton>& t);

  void ChangeView();

  platform::Ref<TeskUtilities::TeskCameraView> view;
  float delay = 0.0f;     // seconds before the camera starts moving
  float duration = 1.0f;  // seconds of the eased move; 0 moves at once
};
