#pragma once
// On the gallery character: its head and upper body follow the pointer through the animator's look-at pass.
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class GalleryLookAt : public platform::Component {
  PLATFORM_TYPE(GalleryLookAt)
 public:
  static void Describe(platform::TypeBuilder<GalleryLookAt>& t);
  void OnAnimatorIK(int layer) override;

  float weight = 1.0f;
  float bodyWeight = 0.5f;
  float headWeight = 1.0f;
};
