#pragma once
// An explosive prop (a barrel, a gas tank): goes off when a blast sends it "ExplodeNow", when it is struck hard or
// when it flies too fast. Its blast kills the characters in range and sets off the props in range, which set off
// theirs: a chain goes off prop by prop, depth first, from one loop rather than one call stack per prop.
#include <memory>
#include <vector>

#include "camera/GlobalCamMan.h"
#include "platform/data/LayerSet.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Bomb.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/ParticleSystem.h"

class Explodable : public platform::Component {
  PLATFORM_TYPE(Explodable)
 public:
  static void Describe(platform::TypeBuilder<Explodable>& t);

  void Start() override;
  // The speed test.
  void Update() override;
  // The contact test.
  void OnCollisionEnter(const platform::Collision& collision) override;

  // Also the message "ExplodeNow". Once only.
  void ExplodeNow();
  bool IsArmed() const;

  // Set by the data.
  float explosionCollisionVelocity = 5.0f;
  // Squared speed: 200 is a speed above about 14.14.
  float explosionVelocity = 200.0f;
  // Seconds from the level's start during which contacts and speed set nothing off: a prop placed a little above
  // the ground settles without going off. Blasts set it off at once.
  float armDelay = 1.0f;
  platform::Ref<platform::ParticleSystem> explosionPS;
  float explosionShakePower = 0.5f;
  float explosionShakeDuration = 0.25f;
  GlobalCamMan::FlashData explosionFlashData;
  platform::LayerSet killableLayers;
  std::vector<std::shared_ptr<platform::AudioClip>> explosionACs;

  platform::Ref<platform::RigidBody> myRB;
  platform::Ref<platform::Bomb> bomb;
  bool exploded = false;
  float curArmedAt = 0.0f;

 private:
  // One prop's blast in a chain: what it reached and how far the chain has got through it.
  struct Blast {
    platform::Ref<Explodable> prop;
    std::vector<platform::Ref<platform::Object>> reached;
    size_t next = 0;
  };

  static void RunChain();
  static void Deliver(platform::Object& target);
  // The steps before the reached objects are told, and after.
  void GoOff();
  void EndBlast();

  // The chain being set off; a prop that goes off while it runs joins it.
  static inline std::vector<Blast> ourChain;
  static inline size_t ourChainDepth = 0;
  static inline bool ourChainRunning = false;
};
