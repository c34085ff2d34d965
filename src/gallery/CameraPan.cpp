#include "gallery/CameraPan.h"

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"

PLATFORM_REGISTER(CameraPan)

void CameraPan::Describe(platform::TypeBuilder<CameraPan>& t) {
  t.Field("drag", &CameraPan::drag)
      .Field("metresPerScreen", &CameraPan::metresPerScreen, {-1000, 1000})
      .Field("limits", &CameraPan::limits, {0, 1000})
      .Method("Recentre", &CameraPan::Recentre);
}

void CameraPan::Start() {
  Rehome();
  if (drag) drag->OnValueChange.Add(this, &CameraPan::OnValueChange);
}

void CameraPan::Rehome() {
  myHome = GetTransform().Position();
  lastScreen = {platform::Screen::width, platform::Screen::height};
}

void CameraPan::OnDestroy() {
  if (drag) drag->OnValueChange.Remove(this, &CameraPan::OnValueChange);
}

// The scene moves with the finger, so the camera moves against it.
void CameraPan::OnValueChange(glm::vec3 dragged) {
  // A screen of another shape has the scene framed afresh: the pan's limits stand about that framing.
  if (lastScreen != glm::ivec2(platform::Screen::width, platform::Screen::height)) Rehome();
  platform::Transform& transform = GetTransform();
  glm::vec3 position = transform.Position() - glm::vec3(glm::vec2(dragged) * metresPerScreen, 0.0f);
  position = glm::clamp(position, myHome - glm::vec3(limits, 0.0f), myHome + glm::vec3(limits, 0.0f));
  transform.SetPosition(position);
}

void CameraPan::Recentre() { GetTransform().SetPosition(myHome); }
