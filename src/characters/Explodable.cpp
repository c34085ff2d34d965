#include "characters/Explodable.h"

#include "characters/BlastReach.h"
#include "characters/ExplosionFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "utilities/SFXPlayer.h"

PLATFORM_REGISTER(Explodable)

namespace {
}  // namespace

void Explodable::Describe(platform::TypeBuilder<Explodable>& t) {
  t.Field("explosionCollisionVelocity", &Explodable::explosionCollisionVelocity, {0, 1000})
      .Unit("m/s")
      .Field("explosionVelocity", &Explodable::explosionVelocity, {0, 1e6})
      .Unit("m²/s², the square of the speed at which it goes off")
      .Field("armDelay", &Explodable::armDelay, {0, 60})
      .Unit("s")
      .Field("explosionPS", &Explodable::explosionPS)
      .Field("explosionShakePower", &Explodable::explosionShakePower, {0, 10})
      .Field("explosionShakeDuration", &Explodable::explosionShakeDuration, {0, 10})
      .Field("explosionFlashData", &Explodable::explosionFlashData)
      .Field("killableLayers", &Explodable::killableLayers)
      .Field("explosionACs", &Explodable::explosionACs)
      .Method("ExplodeNow", &Explodable::ExplodeNow);
}

void Explodable::Start() {
  myRB = GetComponent<platform::RigidBody>();
  bomb = GetComponent<platform::Bomb>();
  curArmedAt = platform::Time::time + armDelay;
  // One line for whatever the template lacks; the prop still goes off without it.
  std::string missing;
  if (!bomb) missing += " its bomb (its blast reaches nothing)";
  if (!explosionPS) missing += std::string(missing.empty() ? "" : ",") + " explosionPS";
  if (!missing.empty()) platform::Log::Error("Explodable '" + GetObject().Name() + "' goes off without" + missing);
}

bool Explodable::IsArmed() const { return platform::Time::time >= curArmedAt; }

void Explodable::Update() {
  if (exploded || !myRB || !IsArmed()) return;
  const glm::vec3 velocity = myRB->Velocity();
  if (glm::dot(velocity, velocity) > explosionVelocity) ExplodeNow();
}

void Explodable::OnCollisionEnter(const platform::Collision& collision) {
  if (exploded || !IsArmed()) return;
  if (collision.RelativeSpeed() >= explosionCollisionVelocity) ExplodeNow();
}

// A prop set off while a chain runs (by a blast of that chain) only joins it: the running loop sets it off
// next, so however long the chain, the call stack stays two props deep.
void Explodable::ExplodeNow() {
  if (exploded) return;
  exploded = true;
  GoOff();
  const size_t index = ourChainDepth++;
  if (index == ourChain.size()) ourChain.emplace_back();
  Blast& blast = ourChain[index];
  blast.prop = this;
  blast.next = 0;
  BlastReach::Collect(GetTransform().Position(), bomb ? bomb->range : 0.0f, killableLayers, nullptr, &GetObject(),
                      blast.reached);
  if (!ourChainRunning) RunChain();
}

void Explodable::RunChain() {
  ourChainRunning = true;
  while (ourChainDepth > 0) {
    Blast& blast = ourChain[ourChainDepth - 1];
    if (blast.next < blast.reached.size()) {
      // Delivering may add a blast and move the chain's storage: nothing of `blast` is used after it.
      const platform::Ref<platform::Object> target = blast.reached[blast.next++];
      if (target) Deliver(*target);
      continue;
    }
    const platform::Ref<Explodable> prop = blast.prop;
    blast.reached.clear();
    --ourChainDepth;
    if (prop) prop->EndBlast();
  }
  ourChainRunning = false;
}

// Characters first; a boss is not hurt by props.
void Explodable::Deliver(platform::Object& target) {
  if (target.CompareTag("Enemy") || target.CompareTag("Player")) {
    platform::SendMessage(target, "Die");
  } else if (target.CompareTag("Explodable")) {
    platform::SendMessage(target, "ExplodeNow");
  }
}

// The debris blast, the effect and the camera: all before the reached objects hear of it.
void Explodable::GoOff() {
  if (bomb) bomb->Explode();
  if (explosionPS) explosionPS->PlayDetached();
  ExplosionFeedback::ShakeAndFlash(explosionShakePower, explosionShakeDuration, explosionFlashData);
}

void Explodable::EndBlast() {
  ExplosionFeedback::PlaySound(explosionACs);
  platform::Destroy(&GetObject());
}

// The effect outlives the prop where it went off, and goes once it has played.