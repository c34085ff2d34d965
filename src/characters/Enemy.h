#pragma once
// A standing enemy: reports its death to the level manager, cheers when the player character dies and calms down
// when it is revived.
#include "characters/KillableCharacter.h"
#include "platform/anim/Animation.h"

class Enemy : public KillableCharacter {
  PLATFORM_TYPE(Enemy)
 public:
  static void Describe(platform::TypeBuilder<Enemy>& t);

  void Start() override;
  void Die() override;

  bool IsTalking() const { return IsTalkingNow(); }
  void OnPlayerDeath();
  void OnPlayerRevive();

  // Set by the data: the body animation, cross-faded by clip name.
  platform::Ref<platform::Animation> anim;

 private:
  void Unsubscribe();
};
