#pragma once
// Copies an object tree with its described component fields; references into the tree follow the copy.
#include <memory>

namespace platform {

class Object;

class ObjectCopier {
 public:
  // The copy is not placed in any scene and not woken.
  static std::unique_ptr<Object> Copy(const Object& original);
};

}  // namespace platform
