/*
 * Takes a throwable from its release to its blast. Shoot frees the body, sets a deadline and
 * starts the motion along the path; a contact, the deadline or a direct call then leads to
 * ExplodeNow. The flags shot and exploded decide whether that call does anything. The blast
 * gathers what it reached, messages the victims, reports one HitType, and only then stops the
 * motion and runs AfterBlast, which the variants can replace.
 */
#include "slingshot/Throwable.h"

#include "characters/BlastReach.h"
#include "characters/ExplosionFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(Throwable)

void Throwable::Describe(platform::TypeBuilder<Throwable>& t) {
  t.Field("myBody", &Throwable::myBody)
      .Field("killableLayers", &Throwable::killableLayers)
      .Field("rfBomb", &Throwable::rfBomb)
      .Field("speed", &Throwable::speed, {0.01, 1e4})
      .Unit("m/s")
      .Field("shakePower", &Throwable::shakePower, {0, 100})
      .Field("shakeDuration", &Throwable::shakeDuration, {0, 60})
      .Unit("s")
      .Field("flashData", &Throwable::flashData)
      .Field("explosionPS", &Throwable::explosionPS)
      .Field("detonateBomb", &Throwable::detonateBomb)
      .Field("maxFlightTime", &Throwable::maxFlightTime, {0.1, 3600})
      .Unit("s")
      .Field("updateVelocity", &Throwable::updateVelocity)
      .NamedEvent("OnExploded", &Throwable::OnExploded)
      .Method("ExplodeNow", &Throwable::ExplodeNow)
      .Method("Release", &Throwable::Release);
}

void Throwable::FixedUpdate() {
  // Shot at time 10 with maxFlightTime 8, it blows up in the first fixed step at or after 18.
  if (shot && !exploded && platform::Time::time >= curFlightEnd) {
    ExplodeNow();
    return;
  }
  if (!updateVelocity) return;
  if (platform::RigidBody* body = Body()) body->SetVelocity(GetTransform().Right() * speed);
  // The velocity is a single request: set once, then the flag is dropped even when there is no
  // body.
  updateVelocity = false;
}

void Throwable::OnCollisionEnter(const platform::Collision&) { ExplodeNow(); }

void Throwable::Shoot(const std::vector<glm::vec3>& path) {
  shot = true;
  curFlightEnd = platform::Time::time + maxFlightTime;
  Release();
  // The callback holds a plain pointer to this throwable; curFlight is kept so that the blast can
  // end the motion.
  curFlight = platform::PathMotion::Move(GetObject(), path, speed, platform::PathOrientation::None(),
                                         [this] { OnFlightEnded(); });
  OnShot();
}

void Throwable::Release() {
  if (platform::RigidBody* body = Body()) body->SetKinematic(false);
}

// Every victim hears of the blast before OnExploded; the throwable stops where the blast caught it.
void Throwable::ExplodeNow() {
  if (!shot || exploded) return;
  ExplosionFeedback::ShakeAndFlash(shakePower, shakeDuration, flashData);
  BeforeBlast();
  // Taken once, so the search, the pushes and the bomb all use the same point even if a message
  // moves something.
  const glm::vec3 blastPoint = GetTransform().Position();
  const float range = rfBomb ? rfBomb->range : 0.0f;
  BlastReach::Collect(blastPoint, range, killableLayers, nullptr, &GetObject(), myReached);
  HitType hitType = HitType::Normal;
  for (const platform::Ref<platform::Object>& candidate : myReached) {
    // An earlier victim's message may have removed this one, so each reference is tested again.
    // The result is passed along from victim to victim.
    if (candidate) hitType = HitCandidate(*candidate, hitType, blastPoint);
  }
  OnExploded.Invoke(hitType);
  platform::PathMotion::Kill(curFlight);
  // Has to come before AfterBlast, which may set the bomb off where it stands.
  if (rfBomb) rfBomb->GetTransform().SetPosition(blastPoint);
  exploded = true;
  if (explosionPS) explosionPS->PlayDetached();
  AfterBlast();
}

void Throwable::AfterBlast() {
  if (detonateBomb && rfBomb) rfBomb->Explode();
}

// Two independent tests; an object carries one tag, so at most one message goes out.
HitType Throwable::HitCandidate(platform::Object& candidate, HitType current, const glm::vec3& blastPoint) const {
  if (candidate.CompareTag("Enemy")) {
    platform::SendMessage(candidate, "Die");
    // The push needs both a body on the enemy and a bomb here for its strength and range; the kill
    // and the Enemy result need neither.
    if (auto* body = candidate.GetComponent<platform::RigidBody>(); body && rfBomb) {
      body->AddExplosionForce(rfBomb->strength, blastPoint, rfBomb->range);
    }
    current = HitType::Enemy;
  }
  return BlastReach::HitPlayerOrProp(candidate, current);
}

// Looks the body up on first use if the data set none. It can still return null, so callers check.
platform::RigidBody* Throwable::Body() {
  if (!myBody) myBody = GetComponent<platform::RigidBody>();
  return myBody.Get();
}
