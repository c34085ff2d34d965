/*
 * Handles a boss's health, its two health bars and its death. Each TakeHit costs one point, starts
 * both bars towards the new share and either plays the hurt animation or goes on to Die. Die
 * reports to the level manager, lets go of the armour and orbiting parts, then hands over to the
 * base class. The subscription to the player's death made in Start is dropped at the boss's own
 * death or its destruction, whichever comes first.
 */
#include "characters/Boss.h"

#include <algorithm>

#include "shared/GameTypes.h"
#include "level/LevelManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "utilities/CompactCouroutines.h"
#include "utilities/MotionEquations.h"

PLATFORM_REGISTER(Boss)

namespace {
constexpr float kBarDrainDuration = 0.5f;
// The catcher trails the main bar: it starts 0.15 seconds after a hit and settles at 1.4, while
// the main bar is done at 0.5.
constexpr float kCatcherDelay = 0.15f;
constexpr float kCatcherDrainDuration = 1.25f;
constexpr int kEasePower = 2;
}  // namespace

void Boss::Describe(platform::TypeBuilder<Boss>& t) {
  t.Base<KillableCharacter>()
      .Field("maxHealth", &Boss::maxHealth, {0, 1000})
      .Field("anim", &Boss::anim)
      .Field("healthBar", &Boss::healthBar)
      .Field("healthBarCatcher", &Boss::healthBarCatcher)
      .Field("attachedRigidbodies", &Boss::attachedRigidbodies)
      .Field("attachedOrbits", &Boss::attachedOrbits)
      .Method("TakeHit", &Boss::TakeHit)
      .Method("OnPlayerDeath", &Boss::OnPlayerDeath);
}

void Boss::Start() {
  KillableCharacter::Start();
  if (LevelManager::Instance) LevelManager::Instance->OnPlayerDeath.Add(this, &Boss::OnPlayerDeath);
  curHealth = maxHealth;
  ReportMissingParts();
}

// One line for whatever the template lacks; the boss fights on without it.
void Boss::ReportMissingParts() const {
  std::string missing;
  if (!anim) missing += " its animator";
  if (!healthBar) missing += std::string(missing.empty() ? "" : ",") + " healthBar";
  if (!healthBarCatcher) missing += std::string(missing.empty() ? "" : ",") + " healthBarCatcher";
  if (!missing.empty()) platform::Log::Error("Boss '" + GetObject().Name() + "' fights without" + missing);
}

void Boss::OnDestroy() { Unsubscribe(); }

float Boss::HealthPercentage() const {
  // Data may set maxHealth to 0, which would otherwise divide by zero.
  if (maxHealth <= 0) return 0.0f;
  return std::clamp(static_cast<float>(curHealth) / static_cast<float>(maxHealth), 0.0f, 1.0f);
}

void Boss::TakeHit() {
  if (dead) return;
  --curHealth;
  const float target = HealthPercentage();
  DrainBar(healthBarEnum, healthBar, 0.0f, kBarDrainDuration, target);
  DrainBar(healthBarCatcherEnum, healthBarCatcher, kCatcherDelay, kCatcherDrainDuration, target);
  // An invincible boss also comes here once its health is used up, but Die turns it away; its
  // health then keeps falling below 0 and the bars stay at an empty target.
  if (curHealth <= 0) {
    Die();
  } else if (anim) {
    anim->SetTrigger("Take Damage");
  }
}

void Boss::DrainBar(platform::RoutineHandle& slot, const platform::Ref<platform::Image>& bar, float delay,
                    float duration, float target) {
  if (slot) StopCoroutine(slot);
  if (!bar) return;
  // Starts from what the bar shows now, so a hit during a drain carries on without a jump: with 4
  // health, a second hit while the bar passes 0.9 on its way to 0.75 drains it from 0.9 to 0.5.
  const float from = bar->fillAmount;
  slot = StartCoroutine(TeskUtilities::CompactCouroutines::CompactCoroutine(
      delay, duration,
      [bar, from, target](float t) {
        const float eased = std::clamp(TeskUtilities::MotionEquations::EaseOut(t, kEasePower), 0.0f, 1.0f);
        if (bar) bar->fillAmount = from + (target - from) * eased;
      },
      {},
      [bar, target] {
        // Sets the exact target at the end, whatever fill the last eased step left.
        if (bar) bar->fillAmount = target;
      }));
}

void Boss::Die() {
  // Checked before anything else, so a refused death reports nothing and drops nothing.
  if (dead || invincible) return;
  if (LevelManager::Instance) LevelManager::Instance->EnemyDied(this);
  Unsubscribe();
  if (anim) anim->SetTrigger("Die");
  // Physics moves the body from here on, and the layer change below marks it as debris.
  if (myRB) myRB->SetKinematic(false);
  GetObject().SetLayer(kFreedDebrisLayer);
  // The armour falls on its own, no longer carried by the falling boss.
  for (const platform::Ref<platform::RigidBody>& part : attachedRigidbodies) {
    if (!part) continue;
    part->GetTransform().SetParent(nullptr, true);
    part->SetKinematic(false);
  }
  for (const platform::Ref<OrbitDestructible>& orbit : attachedOrbits) {
    if (orbit) orbit->DropAll();
  }
  PlayDeathCry();
  StopTalking();
  KillableCharacter::Die();
}

void Boss::Unsubscribe() {
  // Runs at death and again at destruction, when the level manager may already be gone.
  if (LevelManager::Instance) LevelManager::Instance->OnPlayerDeath.Remove(this, &Boss::OnPlayerDeath);
}
