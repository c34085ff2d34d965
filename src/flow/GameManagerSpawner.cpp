/*
 * Awake copies the template into the scene unless GameManager::Instance is already set, so a scene
 * that starts while a manager lives adds no second one.
 */
#include "flow/GameManagerSpawner.h"

#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

PLATFORM_REGISTER(GameManagerSpawner)

void GameManagerSpawner::Describe(platform::TypeBuilder<GameManagerSpawner>& t) {
  t.Field("gameManager", &GameManagerSpawner::gameManager);
}

// The copy's own creation step takes the Instance slot.
void GameManagerSpawner::Awake() {
  if (GameManager::Instance) return;
  if (!gameManager) {
    platform::Log::Error("GameManagerSpawner: no game manager template is set");
    return;
  }
  platform::Instantiate(*gameManager.Prototype());
}
