/*
 * Kills a character at most once, whichever road leads there. The speed and contact tests go
 * through DieOf, which records the cause around the virtual Die; a message calls Die directly and
 * keeps the default cause. Speech runs beside this, through handles kept so that a new bubble or
 * sound can end the previous one.
 */
#include "characters/KillableCharacter.h"

#include "platform/audio/AudioClipSerializer.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "utilities/CompactCouroutines.h"

PLATFORM_REGISTER(KillableCharacter)

namespace {
constexpr float kMinDeathPitch = 0.75f;
constexpr float kMaxDeathPitch = 1.3f;
}  // namespace

void KillableCharacter::Describe(platform::TypeBuilder<KillableCharacter>& t) {
  t.Field("deathCollisionVelocity", &KillableCharacter::deathCollisionVelocity, {0, 1e4})
      .Field("deathVelocity", &KillableCharacter::deathVelocity, {0, 1e4})
      .Field("ragdoll", &KillableCharacter::ragdoll)
      .Field("speechBubble", &KillableCharacter::speechBubble)
      .Field("deathACs", &KillableCharacter::deathACs)
      .Method("Die", &KillableCharacter::Die);
}

// Without a body found here the speed test stays off; contacts can still kill.
void KillableCharacter::Start() { myRB = GetComponent<platform::RigidBody>(); }

void KillableCharacter::Update() {
  if (dead || invincible || !myRB) return;
  const glm::vec3 velocity = myRB->Velocity();
  // At velocity (6, 8, 0) the dot product is 100, not above the default limit, so the character
  // lives.
  if (glm::dot(velocity, velocity) > deathVelocity) DieOf(DeathCause::Speed);
}

void KillableCharacter::OnCollisionEnter(const platform::Collision& collision) {
  if (dead) return;
  if (collision.RelativeSpeed() >= deathCollisionVelocity) DieOf(DeathCause::Contact);
}

void KillableCharacter::DieOf(DeathCause cause) {
  deathCause = cause;
  Die();
  // Die refused: a cause left standing would mislabel a later death by blast.
  if (!dead) deathCause = DeathCause::Blast;
}

void KillableCharacter::Die() {
  if (dead || invincible) return;
  // Set before the swap, so a further hit on this object cannot spawn a second ragdoll.
  dead = true;
  const platform::Object* prototype = ragdoll.Prototype();
  if (!prototype) return;
  // The ragdoll takes the character's place but keeps its prototype's rotation, not the
  // character's.
  platform::Instantiate(*prototype, GetTransform().Position(), prototype->GetTransform().Rotation());
  platform::Destroy(&GetObject());
}

void KillableCharacter::ChangeInvincibilityState(bool on) { invincible = on; }

void KillableCharacter::ShowSpeechBubble(float duration) {
  // The older routine would hide the new bubble early: two 3-second calls at 0 and 2 seconds would
  // end at 3, not 5.
  if (speechBubbleEnum) StopCoroutine(speechBubbleEnum);
  platform::Ref<platform::UIElement> bubble = speechBubble;
  speechBubbleEnum = StartCoroutine(TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, duration, {},
      [bubble] {
        if (bubble) bubble->Show(true);
      },
      [bubble] {
        if (bubble) bubble->Hide(true);
      }));
}

void KillableCharacter::AssignSFXRef(const TeskUtilities::SFXPlayer::SFXRef& sfxRef) {
  // Must come before the assignment, which drops the handle of the old sound.
  StopTalking();
  lastSFXRef = sfxRef;
}

std::optional<TeskUtilities::SFXPlayer::SFXRef> KillableCharacter::PlayRandom(const ClipList& clips, float volume,
                                                                              float pitch) {
  if (!TeskUtilities::SFXPlayer::Instance) return std::nullopt;
  return TeskUtilities::SFXPlayer::Instance->PlayRandomClip(clips, volume, pitch);
}

void KillableCharacter::PlayDeathCry() const {
  if (!TeskUtilities::SFXPlayer::Instance) return;
  TeskUtilities::SFXPlayer::Instance->PlayRandomClip(deathACs, TeskUtilities::FloatRange(1.0f, 1.0f),
                                                     TeskUtilities::FloatRange(kMinDeathPitch, kMaxDeathPitch));
}

void KillableCharacter::StopTalking() const {
  if (lastSFXRef) lastSFXRef->Stop();
}

bool KillableCharacter::IsTalkingNow() const { return lastSFXRef && lastSFXRef->IsPlaying(); }
