#pragma once
// Bullet's impulse solver with room to spare. Some of its working arrays grow to exactly the size a step needs, so a
// heap that keeps reaching a few more contacts or bodies in one island than ever before allocates in step after
// step. After each step an array that grew gets half as much again, so a growing heap costs a handful of
// allocations instead of one for every new record.
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace platform {

class PooledSolver final : public btSequentialImpulseConstraintSolver {
 public:
  // After a step: the arrays that step grew get their headroom.
  void GrowAhead();

 private:
  template <class Array>
  static void Spare(Array& array, int& lastCapacity);

  int lastBodies = 0;
  int lastContactOrder = 0;
  int lastJointOrder = 0;
  int lastFrictionOrder = 0;
  int lastJointSizes = 0;
};

}  // namespace platform
