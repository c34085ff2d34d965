#pragma once
// Pairs each object of a copied tree with its copy, so references inside the tree follow the copy.
#include <unordered_map>

namespace platform {

class Object;

class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { myCopies[original] = copy; }
  // The copy of `original`, or null when it lies outside the copied tree (such references stay as they are).
  Object* Find(const Object* original) const {
    auto it = myCopies.find(original);
    return it == myCopies.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Object*, Object*> myCopies;
};

}  // namespace platform
