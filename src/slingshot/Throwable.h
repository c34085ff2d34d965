#pragma once
// The slingshot's projectile: waits in the sling with its contacts ignored, is steered along the previewed
// points when shot, and blows up at its first contact after that, telling every character and prop in the blast
// by message, pushing the enemies it kills, and reporting one HitType.
#include <vector>

#include <glm/glm.hpp>

#include "camera/GlobalCamMan.h"
#include "shared/GameTypes.h"
#include "platform/data/LayerSet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Bomb.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PathMotion.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"

class Throwable : public platform::Component {
  PLATFORM_TYPE(Throwable)
 public:
  static void Describe(platform::TypeBuilder<Throwable>& t);

  void FixedUpdate() override;
  void OnCollisionEnter(const platform::Collision& collision) override;

  // World positions; the flight starts where the throwable is.
  void Shoot(const std::vector<glm::vec3>& path);
  // Also the message "ExplodeNow". Nothing before the shot, once after it.
  void ExplodeNow();
  void Release();

  platform::Ref<platform::RigidBody> myBody;
  platform::LayerSet killableLayers;
  platform::Ref<platform::Bomb> rfBomb;
  float speed = 15.0f;
  float shakePower = 0.25f;
  float shakeDuration = 0.25f;
  GlobalCamMan::FlashData flashData;
  // Played where the blast was, when set.
  platform::Ref<platform::ParticleSystem> explosionPS;
  // Whether the bomb goes off at the blast point, breaking structures and throwing loose bodies as a rocket's does.
  bool detonateBomb = false;
  // Seconds after the shot at which a throwable that touched nothing (it left the level) blows up where it is,
  // so the sling is loaded again.
  float maxFlightTime = 8.0f;
  // Every copy of the template starts with an empty list, so the sling subscribes right after copying it.
  HitTypeEvent OnExploded;
  bool shot = false;
  bool updateVelocity = false;
  bool exploded = false;
  float curFlightEnd = 0.0f;
  platform::PathMotionHandle curFlight;
  std::vector<platform::Ref<platform::Object>> myReached;

 protected:
  // The variants' own steps of a shot and of the blast.
  virtual void OnShot() {}
  virtual void OnFlightEnded() {}
  virtual void BeforeBlast() {}
  virtual void AfterBlast();

 private:
  platform::RigidBody* Body();
  HitType HitCandidate(platform::Object& candidate, HitType current, const glm::vec3& blastPoint) const;
};
