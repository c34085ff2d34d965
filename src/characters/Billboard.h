#pragma once
// Turns a flat sign or sprite once, when it first runs, to face away from the main camera, so its front shows.
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class Billboard : public platform::Component {
  PLATFORM_TYPE(Billboard)
 public:
  // Nothing is set by data.
  static void Describe(platform::TypeBuilder<Billboard>&) {}

  void Start() override;
};
