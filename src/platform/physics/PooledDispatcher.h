#pragma once
// Bullet's collision dispatcher with pools that grow to the scene: Bullet's own pools of contact manifolds and pair
// algorithms are fixed at start, and past them every new pair costs a heap allocation and every parted pair a
// free. Here a full pool gets another beside it, half the size of all before it, and pools are kept for good, so
// once a scene's busiest moment has been seen its pairs come and go without touching the heap.
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <LinearMath/btPoolAllocator.h>

#include <memory>
#include <vector>

class btDefaultCollisionConfiguration;

namespace platform {

class PooledDispatcher final : public btCollisionDispatcher {
 public:
  explicit PooledDispatcher(btDefaultCollisionConfiguration& config);

  // Room for the pairs `bodies` bodies keep in a pile of debris, `most` at most, made now rather than in the
  // middle of a blast.
  void Reserve(int bodies, int most);
  int ManifoldCapacity() const { return myManifolds.Capacity(); }

  btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override;
  void releaseManifold(btPersistentManifold* manifold) override;
  void* allocateCollisionAlgorithm(int size) override;
  void freeCollisionAlgorithm(void* memory) override;

 private:
  // The configuration's pool followed by the ones added to it.
  class GrowingPool {
   public:
    explicit GrowingPool(btPoolAllocator& first) : myFirst(first) {}
    int Capacity() const;
    // A pool with a free element, added when every pool is full.
    btPoolAllocator& WithRoom();
    // The pool the memory came from; the first when none (Bullet then frees it as its own allocation).
    btPoolAllocator& Holding(void* memory);
    void Reserve(int count);

   private:
    void Add(int count);

    btPoolAllocator& myFirst;
    std::vector<std::unique_ptr<btPoolAllocator>> myMore;
  };

  GrowingPool myManifolds;
  GrowingPool myAlgorithms;
};

}  // namespace platform
