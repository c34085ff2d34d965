#pragma once
// Finds the body pairs that began touching in a step, from Bullet's manifolds, in a stable order.
#include <cstdint>
#include <vector>

#include "platform/physics/PairSet.h"
#include "platform/physics/PhysicsTypes.h"

class btDispatcher;
class btPersistentManifold;

namespace platform {

class ContactTracker {
 public:
  void Collect(btDispatcher& dispatcher);
  // A step in which nothing moved: no new pairs, the touching ones stay as they were.
  void KeepPairs() {
    myNewContacts.clear();
    myNewTriggers.clear();
  }
  const std::vector<ContactPair>& NewContacts() const { return myNewContacts; }
  const std::vector<ContactPair>& NewTriggers() const { return myNewTriggers; }
  void Forget(const PhysicsBody& body);

 private:
  struct PairKey {
    std::uint32_t a;
    std::uint32_t b;
    int manifold;
    PhysicsBody* bodyA;
    PhysicsBody* bodyB;
  };

  void GatherTouching(btDispatcher& dispatcher);
  void Report(btDispatcher& dispatcher, const PairKey* first, const PairKey* last);

  // Buffers keep their capacity from step to step, so a steady step allocates nothing.
  PairSet myPairs;
  std::vector<PairKey> myNewKeys;  // every touching manifold of a pair that was apart in the step before
  std::vector<ContactPair> myNewContacts;
  std::vector<ContactPair> myNewTriggers;
};

}  // namespace platform
