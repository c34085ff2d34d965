#pragma once
// The one physics world of the loaded scenes, stepped by the frame loop: transforms in, one step, poses out,
// then the step's new contacts told to the components of both objects. Also runs the path motions.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/physics/PathMotionRunner.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Joint;
class PhysicsBinding;
struct Collision;

class PhysicsSystem : public EngineSystem {
 public:
  // Reads the layer collision matrix from `settingsFile`; without the file every layer collides with every layer.
  PhysicsSystem();
  explicit PhysicsSystem(const std::filesystem::path& settingsFile);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The system created last and still alive; null without one.
  static PhysicsSystem* Instance() { return ourInstance; }

  PhysicsWorld& World() { return myWorld; }
  PathMotionRunner& Motions() { return myMotions; }

  void PhysicsStep(float dt) override;
  void UpdateMotions() override;

  // Segment pairs (from, to, from, to, ...) of every collider's wireframe and every joint, for a debug pass.
  void DebugSegments(std::vector<glm::vec3>& segments);

  // Component side: bodies in creation order, joints waiting for their bodies.
  void Register(PhysicsBinding& binding);
  void Unregister(PhysicsBinding& binding);
  void Register(Joint& joint);
  void Unregister(Joint& joint);

 private:
  void LoadSettings(const std::filesystem::path& file);
  void BindJoints();
  void WarnWaitingPairs();
  void DeliverContacts();
  void RecordContact(const ContactPair& pair);
  void DeliverTriggers();
  static void Tell(PhysicsBinding& self, int ownShape, const Collision& collision);
  static void TellTrigger(PhysicsBinding& self, int ownShape, Collider& other);

  static inline PhysicsSystem* ourInstance = nullptr;
  PhysicsSystem* myPrevious = nullptr;
  PhysicsWorld myWorld;
  PathMotionRunner myMotions;
  std::vector<PhysicsBinding*> myBindings;
  std::vector<Joint*> myJoints;
  std::vector<Joint*> myFailedJoints;
  std::vector<DebugLine> myDebugLines;
  std::string myWarnedScene;  // the path of the scene the last warning of waiting pairs named
  bool curWarned = false;
  bool curJointsDirty = false;
};

}  // namespace platform
