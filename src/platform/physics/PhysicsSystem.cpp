/*
 * Drives the physics of the game: it moves transforms into the world, steps it, takes the poses
 * back and then tells components about new contacts and triggers. Bindings, joints and the layer
 * settings read at construction feed that step. Bindings and joints are held as plain pointers, so
 * they must be unregistered before they go away. Delivery runs game code that may remove bodies,
 * colliders or components, so pair ends and life handles are checked again between calls.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/EventStream.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsBinding.h"
#include "platform/physics/RigidBody.h"

namespace platform {

namespace {

// Accepts whole numbers from 0 to 31 only; 3.0 and "3" are refused. The parsed value is not needed
// here, just whether it fits.
bool IsLayer(const nlohmann::json& value) {
  long long layer = 0;
  return value.is_number_integer() && JsonFile::IntegerIn(value, 0, kPhysicsLayerCount - 1, layer);
}

// The receiving side's view of a pair: the other collider, normals pointing at the receiver.
Collision MakeCollision(const ContactPair& pair, bool receiverIsA) {
  // Both bodies of the pair must still exist, which the caller checks.
  const PhysicsBinding& other = *PhysicsBinding::Of(receiverIsA ? pair.b : pair.a);
  Collision collision;
  // For B the sign turns: (0, -3, 0) becomes (0, 3, 0), while the speed stays the same for both.
  collision.relativeVelocity = receiverIsA ? pair.relativeVelocity : -pair.relativeVelocity;
  collision.relativeSpeed = pair.relativeSpeed;
  collision.contactCount = pair.pointCount;
  for (int i = 0; i < pair.pointCount; ++i) {
    // A copy, so the pair stays as it was for the other side. After the swap, shapeA is the
    // receiver's own shape and shapeB the other's.
    ContactPoint point = pair.points[static_cast<size_t>(i)];
    if (!receiverIsA) {
      point.normal = -point.normal;
      std::swap(point.shapeA, point.shapeB);
    }
    collision.contacts[static_cast<size_t>(i)] = point;
  }
  // The first contact point decides which collider is named; without points shape 0 stands in.
  collision.collider = other.ColliderAt(pair.pointCount > 0 ? collision.contacts[0].shapeB : 0);
  collision.rigidBody = other.GetRigidBody();
  collision.object = &other.GetObject();
  return collision;
}

template <class Call>
void ForEachReceiver(Object& object, Call call) {
  // Index loop: a receiver may add components; removals wait for the end of the frame.
  const size_t count = object.Components().size();
  // Components added during the loop lie beyond count and do not hear of this event. The second
  // test guards against a list that has become shorter.
  for (size_t i = 0; i < count && i < object.Components().size(); ++i) {
    // Checked right before its call, so a component switched off by an earlier handler is passed
    // over.
    Component& component = *object.Components()[i];
    if (component.IsActiveAndEnabled() && !component.IsDestroyed()) call(component);
  }
}

// The body's object hears of the contact, and so does the touching collider's own object when it is a child's.
// Both are taken first: a handler may end the binding (a static collider's object switched off).
template <class Call>
void ForEachReceivingObject(PhysicsBinding& self, int ownShape, Call call) {
  Ref<Object> owner = &self.GetObject();
  Collider* own = self.ColliderAt(ownShape);
  // Stays null when the collider sits on the owner itself, which would otherwise be told twice.
  Ref<Object> child = own && &own->GetObject() != owner.Get() ? &own->GetObject() : nullptr;
  for (const Ref<Object>& object : {owner, child}) {
    // Tested when its turn comes, so a child deactivated by the owner's handlers hears nothing.
    if (object && object->ActiveInHierarchy()) ForEachReceiver(*object, call);
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem() : PhysicsSystem(Assets::Root() / "physics.json") {}

// The newest system becomes the current instance and remembers the one before it, which the
// destructor puts back. Nested systems therefore have to end in reverse order of creation.
PhysicsSystem::PhysicsSystem(const std::filesystem::path& settingsFile) : myPrevious(ourInstance) {
  ourInstance = this;
  LoadSettings(settingsFile);
}

PhysicsSystem::~PhysicsSystem() {
  if (ourInstance == this) ourInstance = myPrevious;
}

// Each problem is logged and leaves the default in place, so a faulty file does not stop the game.
// A missing file is not an error.
void PhysicsSystem::LoadSettings(const std::filesystem::path& file) {
  if (std::error_code ignored; !std::filesystem::exists(file, ignored)) return;  // every layer meets every layer
  const std::string name = file.filename().string();
  nlohmann::json settings;
  std::string problem;
  if (!JsonFile::Load(file, settings, problem) || !settings.is_object()) {
    // The problem text is empty when the file was read and parsed but holds something other than
    // an object.
    Log::Error(name + ": " + (problem.empty() ? "expected an object" : problem) +
               "; every layer collides with every layer");
    return;
  }
  if (const auto found = settings.find("kinematicContacts"); found != settings.end()) {
    // A wrong type here does not end the loading; the ignored pairs below are still read.
    if (found->is_boolean()) myWorld.SetKinematicContacts(found->get<bool>());
    else Log::Error(name + ": /kinematicContacts: expected a boolean, found " + JsonFile::Describe(*found));
  }
  const auto ignored = settings.find("ignoreCollisions");
  if (ignored == settings.end()) return;
  if (!ignored->is_array()) {
    Log::Error(name + ": /ignoreCollisions: expected an array of [layer, layer] pairs, found " + JsonFile::Describe(*ignored));
    return;
  }
  for (size_t i = 0; i < ignored->size(); ++i) {
    const nlohmann::json& pair = (*ignored)[i];
    // The size is tested before the elements are read. A pair such as [3, 40] is logged with its
    // index and skipped, while the other entries still apply.
    if (!pair.is_array() || pair.size() != 2 || !IsLayer(pair[0]) || !IsLayer(pair[1])) {
      Log::Error(name + ": /ignoreCollisions/" + std::to_string(i) + ": expected two layers 0..31, found " +
                 JsonFile::Describe(pair));
      continue;
    }
    myWorld.SetLayerCollision(pair[0].get<int>(), pair[1].get<int>(), false);
  }
}

// The order matters: joints are bound before the step so they hold during it, and poses are pulled
// before delivery so handlers see transforms as the step left them. No binding may be registered
// or unregistered while the two loops run, as that would invalidate their iterators.
void PhysicsSystem::PhysicsStep(float dt) {
  BindJoints();
  myMotions.Advance(dt, true);
  for (PhysicsBinding* binding : myBindings) binding->PushTransform();
  myWorld.Step(dt);
  if (myWorld.TakeWaitedPairs()) WarnWaitingPairs();
  for (PhysicsBinding* binding : myBindings) binding->PullPose();
  DeliverContacts();
  DeliverTriggers();
}

// Once for each scene: in a pile placed inside itself new pairs wait step after step.
void PhysicsSystem::WarnWaitingPairs() {
  // Without an engine there is no scene to name.
  if (!Engine::Exists()) return;
  const Scene& scene = Engine::Instance().Scenes().GetActiveScene();
  // Only the last scene warned about is remembered, so going from one crowded scene to another and
  // back warns again.
  if (curWarned && scene.Path() == myWarnedScene) return;
  curWarned = true;
  myWarnedScene = scene.Path();
  Log::Warning("Physics: scene \"" + scene.Name() + "\" (" + scene.Path() + "): more than " +
               std::to_string(myWorld.PairBound()) +
               " pairs of shapes touch or nearly, so new pairs wait until others part: are bodies placed inside "
               "each other?");
}

// Advances by frame time, whereas PhysicsStep advances by the step's dt; the second argument tells
// the two calls apart.
void PhysicsSystem::UpdateMotions() { myMotions.Advance(Time::deltaTime, false); }

// Writes a flat list in which two neighbouring points form one line: 3 lines give 6 points.
// Earlier contents are dropped.
void PhysicsSystem::DebugSegments(std::vector<glm::vec3>& segments) {
  myWorld.DebugLines(myDebugLines);
  segments.clear();
  for (const DebugLine& line : myDebugLines) {
    segments.push_back(line.from);
    segments.push_back(line.to);
  }
}

// Bindings are not checked for duplicates, unlike joints, so one registered twice would be pushed
// and pulled twice per step.
void PhysicsSystem::Register(PhysicsBinding& binding) {
  myBindings.push_back(&binding);
  curJointsDirty = true;
}

void PhysicsSystem::Unregister(PhysicsBinding& binding) {
  std::erase(myBindings, &binding);
  curJointsDirty = true;
}

void PhysicsSystem::Register(Joint& joint) {
  // Registering a joint again does not add it twice, but still asks for another binding pass.
  if (std::find(myJoints.begin(), myJoints.end(), &joint) == myJoints.end()) myJoints.push_back(&joint);
  curJointsDirty = true;
}

// Leaves the dirty flag alone, since a joint that goes away gives the others no new body to bind
// to.
void PhysicsSystem::Unregister(Joint& joint) { std::erase(myJoints, &joint); }

// Joints wait for the step, so bodies enabled later in the same batch exist by then; they are looked at again only
// after bodies came or went.
void PhysicsSystem::BindJoints() {
  if (!curJointsDirty) return;
  // Cleared before the work, so a registration made while joints bind or are disabled is kept for
  // the next step.
  curJointsDirty = false;
  myFailedJoints.clear();
  for (Joint* joint : myJoints) {
    if (!joint->Bind(myWorld)) myFailedJoints.push_back(joint);
  }
  // Disabled only after the loop above, because a joint that unregisters itself would change
  // myJoints while it is being walked.
  for (Joint* joint : myFailedJoints) joint->SetEnabled(false);
}

// Takes each pair twice, A's side first, and builds the collision anew from the receiver's view.
void PhysicsSystem::DeliverContacts() {
  const std::vector<ContactPair>& pairs = myWorld.NewContacts();
  for (const ContactPair& pair : pairs) {
    // Recorded before any handler of this pair runs, while both bodies and their names can still
    // be read.
    if (EventStream::IsOpen() && pair.a && pair.b) RecordContact(pair);
    for (bool receiverIsA : {true, false}) {
      // Checked again per side: the first side's handlers may have removed either body.
      if (!pair.a || !pair.b) break;
      const Collision collision = MakeCollision(pair, receiverIsA);
      PhysicsBinding& self = *PhysicsBinding::Of(receiverIsA ? pair.a : pair.b);
      Tell(self, pair.pointCount > 0 ? collision.contacts[0].shapeA : 0, collision);
    }
  }
}

// Observers of a headless run (tests, bots) see every contact in the event stream.
void PhysicsSystem::RecordContact(const ContactPair& pair) {
  // A pair without contact points is recorded at the world's origin.
  const glm::vec3 point = pair.pointCount > 0 ? pair.points[0].position : glm::vec3(0.0f);
  EventStream::Write("contact", {{"a", PhysicsBinding::Of(pair.a)->GetObject().Name()},
                                 {"b", PhysicsBinding::Of(pair.b)->GetObject().Name()},
                                 {"speed", pair.relativeSpeed},
                                 {"point", {point.x, point.y, point.z}}});
}

void PhysicsSystem::Tell(PhysicsBinding& self, int ownShape, const Collision& collision) {
  RigidBody* rigidBody = self.GetRigidBody();
  // Taken before the handlers run, since one of them may destroy the rigid body and its pointer
  // could then no longer be asked. Without a rigid body the empty handle is not touched, because
  // the test below stops at the null pointer.
  const LifeHandle life = rigidBody ? rigidBody->Life() : LifeHandle();
  ForEachReceivingObject(self, ownShape, [&collision](Component& component) { component.OnCollisionEnter(collision); });
  if (rigidBody && life->alive) rigidBody->OnContact.Invoke(collision);
}

void PhysicsSystem::DeliverTriggers() {
  const std::vector<ContactPair>& pairs = myWorld.NewTriggers();
  for (const ContactPair& pair : pairs) {
    for (bool receiverIsA : {true, false}) {
      if (!pair.a || !pair.b) break;
      const ContactPoint* point = pair.pointCount > 0 ? &pair.points[0] : nullptr;
      // Shape 0 stands in on both sides when the pair has no contact points.
      const int shapeA = point ? point->shapeA : 0;
      const int shapeB = point ? point->shapeB : 0;
      PhysicsBinding& self = *PhysicsBinding::Of(receiverIsA ? pair.a : pair.b);
      // Looked up on the opposite binding with the opposite shape: when B receives, this is A's
      // collider at shapeA. If there is none, that side is not told.
      Collider* other = PhysicsBinding::Of(receiverIsA ? pair.b : pair.a)->ColliderAt(receiverIsA ? shapeB : shapeA);
      if (other) TellTrigger(self, receiverIsA ? shapeA : shapeB, *other);
    }
  }
}

void PhysicsSystem::TellTrigger(PhysicsBinding& self, int ownShape, Collider& other) {
  // Handlers get the collider itself rather than a snapshot, so its life is tested before each
  // call. Once a handler destroys it, the remaining components are not told.
  const LifeHandle life = other.Life();
  ForEachReceivingObject(self, ownShape, [&other, &life](Component& component) {
    if (life->alive) component.OnTriggerEnter(other);
  });
}

}  // namespace platform
