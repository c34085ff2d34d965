#include "player/Rocket.h"

#include "camera/Cam.h"
#include "characters/BlastReach.h"
#include "characters/ExplosionFeedback.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PathMotion.h"
#include "utilities/SFXPlayer.h"

namespace {
// One hundredth of the path ahead: the nose follows the stroke without twitching at each drawn point.
constexpr float kLookAhead = 0.01f;
// The activation box is as deep as the levels' destructibles, whatever the blast radius.
constexpr float kActivatorDepth = 5.0f;
}  // namespace

void Rocket::Describe(platform::TypeBuilder<Rocket>& t) {
  t.Field("speed", &Rocket::speed, {0.01, 1e4})
      .Unit("m/s")
      .Field("maxFlightTime", &Rocket::maxFlightTime, {0.1, 3600})
      .Unit("s")
      .Field("killableLayers", &Rocket::killableLayers)
      .Field("rfBomb", &Rocket::rfBomb)
      .Field("rfActivator", &Rocket::rfActivator)
      .Field("shakePower", &Rocket::shakePower, {0, 100})
      .Field("shakeDuration", &Rocket::shakeDuration, {0, 60})
      .Unit("s")
      .Field("flashData", &Rocket::flashData)
      .Field("trailPS", &Rocket::trailPS)
      .Field("explosion", &Rocket::explosion)
      .Field("explosionACs", &Rocket::explosionACs)
      .NamedEvent("OnExploded", &Rocket::OnExploded);
}

// Runs after the launcher's adjustments, so the activation box follows the range in force.
void Rocket::Start() {
  curFlightEnd = platform::Time::time + maxFlightTime;
  if (const Cam* cam = platform::FindObjectOfType<Cam>()) framedRegion = cam->initialBounds;
  if (!Body()) platform::Log::Error("Rocket \"" + GetObject().Name() + "\" has no rigid body");
  if (!rfBomb) {
    platform::Log::Error("Rocket \"" + GetObject().Name() + "\" has no bomb");
    return;
  }
  const float width = 2.0f * rfBomb->range;
  if (rfActivator) rfActivator->SetSize({width, width, kActivatorDepth});
}

void Rocket::FixedUpdate() {
  // A rocket that found nothing to hit (off the end of the ground, into the sky) goes off where it is, so the
  // player is not left waiting for an explosion that never comes, nor hit by one falling back out of sight.
  if (!exploded && (platform::Time::time >= curFlightEnd || HasLeftTheFrame())) {
    Explode(nullptr);
    return;
  }
  if (!updateVelocity) return;
  if (myBody) myBody->SetVelocity(GetTransform().Right() * speed);
  updateVelocity = false;
}

void Rocket::OnCollisionEnter(const platform::Collision& collision) {
  if (exploded || !collision.collider) return;
  Explode(collision.collider);
}

void Rocket::LaunchInPath(const std::vector<glm::vec3>& path) {
  platform::PathMotion::Move(GetObject(), path, speed, platform::PathOrientation::LookAhead(kLookAhead),
                             [this] { OnPathCompleted(); });
}

void Rocket::AdjustBombStrength(float strength) {
  if (rfBomb) rfBomb->strength = strength;
}

void Rocket::AdjustBombRange(float range) {
  if (rfBomb) rfBomb->range = range;
}

void Rocket::OnPathCompleted() {
  if (platform::RigidBody* body = Body()) body->SetKinematic(false);
  updateVelocity = true;
  freeFlight = true;
}

// Only on its own: the drawn path is the player's, and a tall or wide screen shows more of the level than the frame.
// The frame's depth does not count; the levels are seen from the side.
bool Rocket::HasLeftTheFrame() const {
  if (!freeFlight || !framedRegion) return false;
  const platform::Aabb frame = framedRegion->Bounds();
  const glm::vec3 at = GetTransform().Position();
  return at.x < frame.min.x || at.x > frame.max.x || at.y < frame.min.y || at.y > frame.max.y;
}

Rocket* Rocket::Create(const platform::Template& rocketTemplate, const platform::Transform& origin,
                       const std::string& launcher) {
  const platform::Object* prototype = rocketTemplate.Prototype();
  if (!prototype) {
    platform::Log::ErrorOnce(launcher + " has no rocketTemplate; nothing is launched");
    return nullptr;
  }
  platform::Object* copy = platform::Instantiate(*prototype, origin.Position(), origin.Rotation());
  Rocket* rocket = copy ? copy->GetComponent<Rocket>() : nullptr;
  if (!rocket) {
    platform::Log::ErrorOnce("Rocket template \"" + rocketTemplate.Name() + "\" carries no Rocket");
    if (copy) platform::Destroy(copy);
  }
  return rocket;
}

// Also looked up on first need: a path shorter than one frame's flight ends before the rocket's first run.
platform::RigidBody* Rocket::Body() {
  if (!myBody) myBody = GetComponent<platform::RigidBody>();
  return myBody.Get();
}

// Every victim hears of the blast before OnExploded, and OnExploded comes before the debris blast.
void Rocket::Explode(platform::Collider* touched) {
  ExplosionFeedback::ShakeAndFlash(shakePower, shakeDuration, flashData);

  HitType hitType = HitType::Normal;
  // The touched object first, whatever its layer, then the blast sphere's finds; each object once.
  BlastReach::Collect(GetTransform().Position(), rfBomb ? rfBomb->range : 0.0f, killableLayers, touched, nullptr,
                      myReached);
  for (const platform::Ref<platform::Object>& candidate : myReached) {
    // A receiver may have destroyed a later candidate on the spot.
    if (candidate) hitType = HitCandidate(*candidate, hitType);
  }
  OnExploded.Invoke(hitType);
  if (rfBomb) rfBomb->Explode();
  exploded = true;

  ReleaseEffects();
  ExplosionFeedback::PlaySound(explosionACs);
  platform::Destroy(&GetObject());
}

// Two independent tests; an object carries one tag, so at most one message goes out.
HitType Rocket::HitCandidate(platform::Object& candidate, HitType current) {
  if (candidate.CompareTag("Enemy")) {
    platform::SendMessage(candidate, "Die");
    current = HitType::Enemy;
  } else if (candidate.CompareTag("Boss")) {
    platform::SendMessage(candidate, "TakeHit");
    current = HitType::Enemy;
  }
  return BlastReach::HitPlayerOrProp(candidate, current);
}

// The trail's last particles and the explosion's effect outlive the rocket, where it blew up.
void Rocket::ReleaseEffects() {
  if (trailPS) {
    trailPS->GetTransform().SetParent(nullptr, true);
    trailPS->Stop();
    platform::Destroy(&trailPS->GetObject(), trailPS->RemainingTime());
  }
  if (explosion) {
    explosion->GetTransform().SetParent(nullptr, true);
    explosion->SetActive(true);
  }
}

PLATFORM_REGISTER(Rocket)
