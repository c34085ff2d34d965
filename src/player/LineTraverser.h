#pragma once
// Moves its object along a path at a constant speed: a drawn path handed over by SetPath, or one written in the
// scene, which starts at once. With `pingPong` it runs the path back and forth, as a moving target does.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/PathMotion.h"

class LineTraverser : public platform::Component {
  PLATFORM_TYPE(LineTraverser)
 public:
  static void Describe(platform::TypeBuilder<LineTraverser>& t);

  void Start() override;
  void OnDestroy() override;

  // World positions; replaces the path under way and restarts its clock.
  void SetPath(const std::vector<glm::vec3>& path);

  float speed = 10.0f;
  bool pingPong = false;
  bool hasPath = false;
  std::vector<glm::vec3> currentPath;
  float traverseStartTime = 0.0f;
  platform::PathMotionHandle curMotion;

 private:
  void Traverse(std::vector<glm::vec3> points);
};
