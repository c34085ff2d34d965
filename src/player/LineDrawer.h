#pragma once
// Records the path the player draws, thinned to a minimum spacing, and shows it as a line; the stored points are
// the path the next rocket flies.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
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
  // Forgets every point; a fade under way ends and the line gets its own colour back.
  void Clear();
  // The points stay in sight for `duration` seconds of game time, fading out, and are then forgotten.
  void FadeOut(float duration);
  // Moves the first stored point (the launcher, once the rocket is made); nothing when no point is stored.
  void MoveFirstPoint(const glm::vec3& point);
  // A copy, first stored point first; later drawing does not change it.
  std::vector<glm::vec3> GetPath() const;
  bool IsDrawing() const { return drawing; }
  // World units along the stored points from the point at `from` to the last one.
  float PathLength(int from) const;

  platform::Ref<platform::LineRenderer> lineRenderer;
  float minimumSegmentLength = 0.1f;
  platform::Event<> OnStartDrawing;
  platform::Event<> OnEndDrawing;
  bool isActive = false;
  bool drawing = false;
  // Far from anything in a level, so the first point after a Clear is always kept.
  glm::vec3 lastPos{9999.0f, 9999.0f, 9999.0f};
  int curPosIndex = 0;
  platform::RoutineHandle fadingEnum;
  float curLineAlpha = 1.0f;  // the line's own opacity while a fade lowers it

 private:
  void Store(const glm::vec3& point);
  void StopFading();
  void SetLineAlpha(float alpha);
};
