/*
 * Drives a body along x until it dies. Start turns the facing into the sign of movementSpeed,
 * FixedUpdate reapplies the velocity at each physics step, and Die spawns the effect and reports
 * before the base class ends the character.
 */
#include "characters/EnemyRunner.h"

#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(EnemyRunner)

void EnemyRunner::Describe(platform::TypeBuilder<EnemyRunner>& t) {
  t.Base<KillableCharacter>()
      .Field("movementSpeed", &EnemyRunner::movementSpeed, {0, 1000})
      .Field("anim", &EnemyRunner::anim)
      .Field("deathEffect", &EnemyRunner::deathEffect)
      .Method("OnPlayerDeath", &EnemyRunner::OnPlayerDeath);
}

void EnemyRunner::Start() {
  KillableCharacter::Start();
  // A runner does not listen to revives.
  if (LevelManager::Instance) LevelManager::Instance->OnPlayerDeath.Add(this, &EnemyRunner::OnPlayerDeath);
  const float yaw = GetTransform().EulerAngles().y;
  // A yaw of 90 keeps a speed of 100 as it is and 270 turns it into -100; exactly 0 or 180 counts
  // as facing negative x.
  const bool facesPositiveX = yaw > 0.0f && yaw < 180.0f;
  if (!facesPositiveX) movementSpeed = -movementSpeed;
}

void EnemyRunner::FixedUpdate() {
  if (dead || !myRB) return;
  const float vertical = myRB->Velocity().y;
  // movementSpeed is scaled by the step: 100 with a step of 0.02 s gives a velocity of 2. The
  // vertical speed is carried over so that falling goes on.
  myRB->SetVelocity({movementSpeed * platform::Time::fixedDeltaTime, vertical, 0.0f});
}

void EnemyRunner::Die() {
  if (dead || invincible) return;
  if (const platform::Object* effect = deathEffect.Prototype()) {
    platform::Instantiate(*effect, GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
  if (LevelManager::Instance) {
    LevelManager::Instance->EnemyDied(this);
    LevelManager::Instance->OnPlayerDeath.Remove(this, &EnemyRunner::OnPlayerDeath);
  }
  PlayDeathCry();
  StopTalking();
  KillableCharacter::Die();
}

void EnemyRunner::OnPlayerDeath() {
  if (anim) anim->CrossFade("Happy");
}
