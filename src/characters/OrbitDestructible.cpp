/*
 * Turns a ring about a centre each frame and drops it once. Start collects the destructible pieces
 * among its children and listens to them; the first activation, or an outside call, leads to
 * DropAll, which frees the pieces and the ring and disables the component. The listeners stay in
 * place after a drop, until OnDestroy removes them.
 */
#include "characters/OrbitDestructible.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(OrbitDestructible)

void OrbitDestructible::Describe(platform::TypeBuilder<OrbitDestructible>& t) {
  t.Field("orbitCenter", &OrbitDestructible::orbitCenter)
      .Field("orbitDirection", &OrbitDestructible::orbitDirection)
      .Field("angle", &OrbitDestructible::angle, {-3600, 3600})
      .Method("DropAll", &OrbitDestructible::DropAll);
}

void OrbitDestructible::Start() {
  myRB = GetComponent<platform::RigidBody>();
  for (const auto& child : GetObject().Children()) {
    platform::Destructible* piece = child->GetComponent<platform::Destructible>();
    if (!piece) continue;
    rfRigids.emplace_back(piece);
    piece->OnActivated.Add(this, &OrbitDestructible::OnFragmentActivated);
  }
  if (!orbitCenter) platform::Log::Error("OrbitDestructible on '" + GetObject().Name() + "' has no orbitCenter: it stands still");
}

// About the axis through the centre: the ring's place and its turn both follow.
void OrbitDestructible::Update() {
  // A zero axis cannot be normalized: it would give NaN and spoil the ring's transform.
  if (!orbitCenter || glm::dot(orbitDirection, orbitDirection) <= 0.0f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(angle * platform::Time::deltaTime), glm::normalize(orbitDirection));
  platform::Transform& ring = GetTransform();
  const glm::vec3 centre = orbitCenter->Position();
  // The offset from the centre is turned, not the position itself: with the centre at (5, 0, 0)
  // and the ring at (7, 0, 0), 90 degrees about y leads to (5, 0, -2).
  ring.SetPositionAndRotation(centre + turn * (ring.Position() - centre), turn * ring.Rotation());
}

void OrbitDestructible::OnDestroy() { StopListening(); }

void OrbitDestructible::StopListening() {
  for (const platform::Ref<platform::Destructible>& piece : rfRigids) {
    if (piece) piece->OnActivated.Remove(this, &OrbitDestructible::OnFragmentActivated);
  }
}

void OrbitDestructible::OnFragmentActivated(platform::Destructible&) {
  if (!dropped) DropAll();
}

// Every piece falls apart, already knocked loose or not, and the ring and its pieces become freed debris.
void OrbitDestructible::DropAll() {
  if (dropped) return;
  // Set before the loop, so that an OnActivated raised by Activate finds the ring already dropped
  // and does not start over.
  dropped = true;
  for (const platform::Ref<platform::Destructible>& piece : rfRigids) {
    if (!piece) continue;
    if (!piece->IsActivated()) piece->Activate();
    piece->GetObject().SetLayer(kFreedDebrisLayer);
    for (const platform::Ref<platform::RigidBody>& fragment : piece->Fragments()) {
      if (fragment) fragment->GetObject().SetLayer(kFreedDebrisLayer);
    }
  }
  if (myRB) myRB->SetKinematic(false);
  GetObject().SetLayer(kFreedDebrisLayer);
  // Stops Update, which would otherwise keep placing the ring against physics.
  SetEnabled(false);
}
