#pragma once
// The components that override one per-frame hook, in creation order. Changes during a pass take effect
// at the next pass; removal leaves a gap that is closed at the end of the frame.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class Component;

class HookList {
 public:
  void Add(Component* component, uint64_t order);
  void Remove(Component* component, uint64_t order);
  void MergePending();
  void Compact();
  size_t Size() const { return myEntries.size(); }
  Component* At(size_t index) const { return myEntries[index].component; }

 private:
  struct Entry {
    uint64_t order;
    Component* component;
  };
  std::vector<Entry> myEntries;
  std::vector<Entry> myPending;
  bool myHasGaps = false;
};

}  // namespace platform
