#pragma once
// The live members of one kind, in the order they were enabled; components join in OnEnable and leave in
// OnDisable, so walking it each frame costs no search of the scene and no allocation.
#include <algorithm>
#include <span>
#include <vector>

namespace platform {

template <class T>
class EnabledList {
 public:
  void Add(T* item) {
    if (std::find(myItems.begin(), myItems.end(), item) == myItems.end()) myItems.push_back(item);
  }
  void Remove(T* item) { std::erase(myItems, item); }
  std::span<T* const> Items() const { return myItems; }
  // The most recently enabled one: the current scene's, when a persistent scene holds another.
  T* Last() const { return myItems.empty() ? nullptr : myItems.back(); }

 private:
  std::vector<T*> myItems;
};

}  // namespace platform
