#pragma once
// Sits in every scene so that any scene, the splash or a level opened on its own, runs with a game manager.
#include "platform/core/Component.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"

class GameManagerSpawner : public platform::Component {
  PLATFORM_TYPE(GameManagerSpawner)
 public:
  static void Describe(platform::TypeBuilder<GameManagerSpawner>& t);

  void Awake() override;

  // The game manager with everything kept with it: scene loader, screen layer, music source.
  platform::Template gameManager;
};
