#pragma once
// A pre-broken object: its fragments (child objects with a RigidBody) stand frozen until it is activated, then
// fall apart as free bodies.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class RigidBody;
struct Collision;

class Destructible : public Component {
  PLATFORM_TYPE(Destructible)
 public:
  static void Describe(TypeBuilder<Destructible>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsActivated() const { return curActivated; }
  // Fragments turn dynamic and leave this object (keeping their place), then OnActivated is raised; once only.
  void Activate();
  // What the first blast to reach a structure does: activates it if need be and sets every fragment moving, so the
  // whole structure comes down even where it had been set free at rest.
  void WakeAll();
  const std::vector<Ref<RigidBody>>& Fragments() const { return myFragments; }
  // Whether `body` is one of its fragments, held or set free.
  bool Owns(const RigidBody& body) const;
  // The destructible a fragment body belongs to while it is still held, else null.
  static Destructible* OfFragment(const RigidBody& fragment);

  Event<Destructible&> OnActivated;

  // A contact of a held fragment at least this fast activates the whole object; 0 switches it off.
  float activateOnImpactSpeed = 0.0f;
  // A structure built to stand: activation leaves its fragments asleep where they stand, so it stands until a
  // blast or a moving body disturbs it. Off, they wake at once (pieces held in the air then fall).
  bool activateAtRest = false;

 private:
  void OnFragmentContact(const Collision& collision);
  void StopListening();

  std::vector<Ref<RigidBody>> myFragments;
  bool curActivated = false;
  // Every fragment has been set moving (by activation, or by a blast after an activation at rest).
  bool curSetMoving = false;
};

}  // namespace platform
