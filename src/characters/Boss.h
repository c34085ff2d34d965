#pragma once
// The enemy of boss levels: a rocket blast costs it one hit point ("TakeHit") and drains its health bar in two
// layers, a fast bar and a slower one trailing it; at zero it dies as an enemy, falls as a physics body and lets
// go of its armour and the debris orbiting it.
#include <vector>

#include "characters/KillableCharacter.h"
#include "characters/OrbitDestructible.h"
#include "platform/anim/Animator.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

class Boss : public KillableCharacter {
  PLATFORM_TYPE(Boss)
 public:
  static void Describe(platform::TypeBuilder<Boss>& t);

  void Start() override;
  void OnDestroy() override;
  void Die() override;

  // Also the message "TakeHit". Nothing once the boss is dead.
  void TakeHit();
  // 1 at full health; 0 once the hit points are gone (and for a boss with no hit points at all).
  float HealthPercentage() const;
  bool IsTalking() const { return IsTalkingNow(); }
  void OnPlayerDeath() {}

  // Set by the data. A boss with no hit points dies at its first hit.
  int maxHealth = 2;
  platform::Ref<platform::Animator> anim;
  platform::Ref<platform::Image> healthBar;
  platform::Ref<platform::Image> healthBarCatcher;
  std::vector<platform::Ref<platform::RigidBody>> attachedRigidbodies;
  std::vector<platform::Ref<OrbitDestructible>> attachedOrbits;

  int curHealth = 0;
  platform::RoutineHandle healthBarEnum;
  platform::RoutineHandle healthBarCatcherEnum;

 private:
  // Restarts `slot`'s bar drain from wherever the bar stands.
  void DrainBar(platform::RoutineHandle& slot, const platform::Ref<platform::Image>& bar, float delay,
                float duration, float target);
  void Unsubscribe();
  void ReportMissingParts() const;
};
