#pragma once
// A button's way to another showcase scene of assets/scenes, by name: the gallery's doors to the target range,
// the props and the camera views, and their way back.
#include <string>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class SceneLink : public platform::Component {
  PLATFORM_TYPE(SceneLink)
 public:
  static void Describe(platform::TypeBuilder<SceneLink>& t);

  // A name that leaves the scenes folder or names no scene is logged and opens nothing.
  void Open();

  std::string scene;
};
