/*
 * Moves root objects in and out of a scene by unique_ptr and keeps each root's scene pointer in
 * step with the list.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace platform {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : myName(std::move(name)), myPath(std::move(path)), myBuildIndex(buildIndex) {}

Scene::~Scene() = default;

Object& Scene::AddRoot(std::unique_ptr<Object> root, int index) {
  root->myParent = nullptr;
  root->myScene = this;
  Object& added = *root;
  // The default index of -1 appends; with 3 roots, index 3 also lands at the end and 4 is treated
  // like -1.
  if (index < 0 || index > static_cast<int>(myRoots.size())) myRoots.push_back(std::move(root));
  else myRoots.insert(myRoots.begin() + index, std::move(root));
  return added;
}

std::unique_ptr<Object> Scene::ReleaseRoot(Object& root) {
  auto it = std::find_if(myRoots.begin(), myRoots.end(), [&](const auto& r) { return r.get() == &root; });
  // Not a root of this scene: nothing changes.
  if (it == myRoots.end()) return nullptr;
  std::unique_ptr<Object> released = std::move(*it);
  myRoots.erase(it);
  released->myScene = nullptr;
  return released;
}

}  // namespace platform
