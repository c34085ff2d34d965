#pragma once
// A running enemy of bonus levels: runs along x towards the side it faces, reports its death to the level manager
// and cheers when the player character dies.
#include "characters/KillableCharacter.h"
#include "platform/anim/Animation.h"

class EnemyRunner : public KillableCharacter {
  PLATFORM_TYPE(EnemyRunner)
 public:
  static void Describe(platform::TypeBuilder<EnemyRunner>& t);

  void Start() override;
  void FixedUpdate() override;
  void Die() override;

  bool IsTalking() const { return IsTalkingNow(); }
  void OnPlayerDeath();

  // Set by the data. Its sign is set from the runner's facing when it first runs.
  float movementSpeed = 100.0f;
  platform::Ref<platform::Animation> anim;
  // May be empty.
  platform::Template deathEffect;
};
