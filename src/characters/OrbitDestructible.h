#pragma once
// A ring of destructible pieces circling a centre (around a boss) until one of its pieces is knocked loose or its
// boss dies: then the whole ring drops as freed debris.
#include <vector>

#include <glm/glm.hpp>

#include "shared/GameTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Destructible.h"
#include "platform/physics/RigidBody.h"

class OrbitDestructible : public platform::Component {
  PLATFORM_TYPE(OrbitDestructible)
 public:
  static void Describe(platform::TypeBuilder<OrbitDestructible>& t);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnFragmentActivated(platform::Destructible& rigid);
  // Also the boss's death. Once only.
  void DropAll();

  // Set by the data: the point circled, the axis and degrees per second.
  platform::Ref<platform::Transform> orbitCenter;
  glm::vec3 orbitDirection{0.0f, 1.0f, 0.0f};
  float angle = 0.0f;

  platform::Ref<platform::RigidBody> myRB;
  std::vector<platform::Ref<platform::Destructible>> rfRigids;
  bool dropped = false;

 private:
  void StopListening();
};
