#pragma once
// Records the path the player draws, thinned to a minimum spacing, and shows it as a line; the stored points are
// the path the next rocket flies.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/LineRenderer.h"

class LineDrawer : public platform::Component {
  PLATFORM_TYPE(LineDrawer)
 public:
  static void Describe(platform::TypeBuilder<LineDrawer>& t);

  void Start() override;

  // A world position; ignored while inactive. The first point of a stroke is kept wherever it lies.
  void Draw(const glm::vec3& drawerPos);
  // Ignored while inactive; the points stay.
  void StopDrawing();
  // Switching off mid-stroke neither ends nor clears the stroke.
  void ChangeActiveState(bool active);
  void Clear();
  // Moves the first stored point (the launcher, once the rocket is made); nothing when no point is stored.
  void MoveFirstPoint(const glm::vec3& point);
  // A copy, first stored point first; later drawing does not change it.
  std::vector<glm::vec3> GetPath() const;
  bool IsDrawing() const { return drawing; }

  platform::Ref<platform::LineRenderer> lineRenderer;
  float minimumSegmentLength = 0.1f;
  platform::Event<> OnStartDrawing;
  platform::Event<> OnEndDrawing;
  bool isActive = false;
  bool drawing = false;
  // Far from anything in a level, so the first point after a Clear is always kept.
  glm::vec3 lastPos{9999.0f, 9999.0f, 9999.0f};
  int curPosIndex = 0;

 private:
  void Store(const glm::vec3& point);
};
