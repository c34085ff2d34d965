#pragma once
// The projectile: flies the drawn path at a constant speed, then on under physics, and blows up at its first
// contact, telling every reached object by message and reporting one HitType for the whole blast.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "camera/GlobalCamMan.h"
#include "shared/GameTypes.h"
#include "platform/data/LayerSet.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipSerializer.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/ActivationVolume.h"
#include "platform/physics/Bomb.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"

class Rocket : public platform::Component {
  PLATFORM_TYPE(Rocket)
 public:
  static void Describe(platform::TypeBuilder<Rocket>& t);

  // A copy of `rocketTemplate` at `origin`'s position and rotation, ready for LaunchInPath; null when the template
  // is missing or carries no Rocket, said once in a line naming `launcher` ("Player on 'Hero'").
  static Rocket* Create(const platform::Template& rocketTemplate, const platform::Transform& origin,
                        const std::string& launcher);

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  // World positions; the flight starts where the rocket stands.
  void LaunchInPath(const std::vector<glm::vec3>& path);
  void AdjustBombStrength(float strength);
  void AdjustBombRange(float range);

  float speed = 5.0f;
  // Seconds after its launch at which a rocket that touched nothing explodes where it is.
  float maxFlightTime = 10.0f;
  platform::LayerSet killableLayers;
  platform::Ref<platform::Bomb> rfBomb;
  platform::Ref<platform::ActivationVolume> rfActivator;
  float shakePower = 0.25f;
  float shakeDuration = 0.25f;
  GlobalCamMan::FlashData flashData;
  platform::Ref<platform::ParticleSystem> trailPS;
  platform::Ref<platform::Object> explosion;
  std::vector<std::shared_ptr<platform::AudioClip>> explosionACs;
  // Every copy of the template starts with an empty list, so the launcher subscribes right after creating it.
  HitTypeEvent OnExploded;
  platform::Ref<platform::RigidBody> myBody;
  bool updateVelocity = false;
  bool exploded = false;
  float curFlightEnd = 0.0f;
  // Past the end of its path, the rocket flies on its own.
  bool freeFlight = false;
  // The region the level's camera frames (its Cam's initialBounds), found when the rocket first runs; may be empty.
  platform::Ref<platform::BoxCollider> framedRegion;
  std::vector<platform::Ref<platform::Object>> myReached;

 private:
  void OnPathCompleted();
  bool HasLeftTheFrame() const;
  platform::RigidBody* Body();
  // `touched` is null for a rocket whose flight time ran out.
  void Explode(platform::Collider* touched);
  static HitType HitCandidate(platform::Object& candidate, HitType current);
  void ReleaseEffects();
};
