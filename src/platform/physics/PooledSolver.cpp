/*
 * Adds headroom to solver arrays between steps, using each one's remembered capacity to tell
 * whether it grew.
 */
#include "platform/physics/PooledSolver.h"

namespace platform {

void PooledSolver::GrowAhead() {
  Spare(m_tmpSolverBodyPool, lastBodies);
  Spare(m_orderTmpConstraintPool, lastContactOrder);
  Spare(m_orderNonContactConstraintPool, lastJointOrder);
  Spare(m_orderFrictionConstraintPool, lastFrictionOrder);
  Spare(m_tmpConstraintSizesPool, lastJointSizes);
}

template <class Array>
void PooledSolver::Spare(Array& array, int& lastCapacity) {
  // An array grown to 100 is raised to 150, then left alone until a step outgrows that.
  if (array.capacity() == lastCapacity) return;
  array.reserve(array.capacity() + array.capacity() / 2);
  lastCapacity = array.capacity();
}

}  // namespace platform
