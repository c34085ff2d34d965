/*
 * Links a killable character to the level manager's player events: Start subscribes, Die
 * unsubscribes, and the handlers only cross-fade the body animation. Die does its own work first,
 * then hands over to the base class.
 */
#include "characters/Enemy.h"

#include "level/LevelManager.h"

PLATFORM_REGISTER(Enemy)

void Enemy::Describe(platform::TypeBuilder<Enemy>& t) {
  t.Base<KillableCharacter>()
      .Field("anim", &Enemy::anim)
      .Method("OnPlayerDeath", &Enemy::OnPlayerDeath)
      .Method("OnPlayerRevive", &Enemy::OnPlayerRevive);
}

void Enemy::Start() {
  KillableCharacter::Start();
  LevelManager* level = LevelManager::Instance;
  if (!level) return;
  level->OnPlayerDeath.Add(this, &Enemy::OnPlayerDeath);
  level->OnPlayerRevive.Add(this, &Enemy::OnPlayerRevive);
}

void Enemy::Die() {
  // The base repeats this test, but only after the report and the cry, so it is needed here too.
  if (dead || invincible) return;
  // The level manager may end the level inside this call.
  if (LevelManager::Instance) LevelManager::Instance->EnemyDied(this);
  Unsubscribe();
  PlayDeathCry();
  StopTalking();
  // Last, because it sets dead and may destroy the object.
  KillableCharacter::Die();
}

void Enemy::OnPlayerDeath() {
  if (anim) anim->CrossFade("Happy");
}

void Enemy::OnPlayerRevive() {
  if (anim) anim->CrossFade("Idle");
}

void Enemy::Unsubscribe() {
  LevelManager* level = LevelManager::Instance;
  if (!level) return;
  level->OnPlayerDeath.Remove(this, &Enemy::OnPlayerDeath);
  level->OnPlayerRevive.Remove(this, &Enemy::OnPlayerRevive);
}
