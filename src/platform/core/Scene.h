/*
 * Gives a scene sole ownership of its roots: AddRoot takes an object over, ReleaseRoot hands it
 * back to the caller.
 */
#pragma once
// A loaded scene: its root objects, its name, file and build index.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Object;

class Scene {
 public:
  Scene(std::string name, std::string path, int buildIndex);
  // Defined in the source file, where Object is a complete type and the roots can be deleted.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return myName; }
  const std::string& Path() const { return myPath; }
  int BuildIndex() const { return myBuildIndex; }
  const std::vector<std::unique_ptr<Object>>& Roots() const { return myRoots; }

  Object& AddRoot(std::unique_ptr<Object> root, int index = -1);
  std::unique_ptr<Object> ReleaseRoot(Object& root);

 private:
  std::string myName;
  std::string myPath;
  // -1 for a scene that is not in the build list.
  int myBuildIndex;
  std::vector<std::unique_ptr<Object>> myRoots;
};

}  // namespace platform
