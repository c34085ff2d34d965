#pragma once
// Reusable lists for work that may nest (an OnEnable that activates another object): each level of nesting
// leases its own list, and a list keeps its memory for the next lease, so steady frames allocate nothing.
#include <memory>
#include <vector>

namespace platform {

template <class T>
class ScratchPool {
 public:
  class Lease {
   public:
    explicit Lease(ScratchPool& pool) : myPool(pool), myList(pool.Take()) {}
    ~Lease() {
      myList.clear();
      --myPool.myDepth;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() { return myList; }
    std::vector<T>* operator->() { return &myList; }

   private:
    ScratchPool& myPool;
    std::vector<T>& myList;
  };

 private:
  std::vector<T>& Take() {
    if (myDepth == myLists.size()) myLists.push_back(std::make_unique<std::vector<T>>());
    return *myLists[myDepth++];
  }

  std::vector<std::unique_ptr<std::vector<T>>> myLists;
  size_t myDepth = 0;
};

}  // namespace platform
