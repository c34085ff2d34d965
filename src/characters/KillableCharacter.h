#pragma once
// Everything in a level that can be killed: dies by message, by its own speed or by a hard contact, is swapped
// for its ragdoll at death, shows a speech bubble while it talks, and can be made invincible.
#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UIElement.h"
#include "utilities/SFXPlayer.h"

class KillableCharacter : public platform::Component {
  PLATFORM_TYPE(KillableCharacter)
 public:
  using ClipList = std::vector<std::shared_ptr<platform::AudioClip>>;
  // The roads to death: a blast's message "Die" (or any other call of Die), a hard contact, the character's own speed.
  enum class DeathCause { Blast, Contact, Speed };

  static void Describe(platform::TypeBuilder<KillableCharacter>& t);

  void Start() override;
  // The speed death test.
  void Update() override;
  // The contact death test; Die itself then checks invincibility.
  void OnCollisionEnter(const platform::Collision& collision) override;

  // Also reached by the message "Die". Once only; nothing while invincible.
  virtual void Die();
  virtual void ChangeInvincibilityState(bool on);

  // Shows the bubble now and hides it `duration` seconds of game time later; a new call restarts the count.
  void ShowSpeechBubble(float duration);
  // Stops the sound the character was saying, if any, and remembers the new one.
  void AssignSFXRef(const TeskUtilities::SFXPlayer::SFXRef& sfxRef);

  // Set by the data.
  float deathCollisionVelocity = 2.0f;
  // Squared speed: 100 means a speed above 10.
  float deathVelocity = 100.0f;
  // May be empty: then the dead character stays where it is.
  platform::Template ragdoll;
  platform::Ref<platform::UIElement> speechBubble;
  ClipList deathACs;

  platform::Ref<platform::RigidBody> myRB;
  bool dead = false;
  // The road of the death under way or done; already set while Die runs.
  DeathCause deathCause = DeathCause::Blast;
  bool invincible = false;
  platform::RoutineHandle speechBubbleEnum;
  std::optional<TeskUtilities::SFXPlayer::SFXRef> lastSFXRef;

 protected:
  // Plays one random clip of `clips`; the handle of the played sound, if any.
  static std::optional<TeskUtilities::SFXPlayer::SFXRef> PlayRandom(const ClipList& clips, float volume,
                                                                    float pitch);
  // The enemies' death cry: volume 1, pitch drawn from 0.75 to 1.3.
  void PlayDeathCry() const;
  // A dying enemy stops talking.
  void StopTalking() const;
  bool IsTalkingNow() const;

 private:
  // Die, known to come from `cause`; a character that lives on (invincible) keeps no cause.
  void DieOf(DeathCause cause);
};
