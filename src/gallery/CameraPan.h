#pragma once
// Pans the kits scene's camera with the drag widget: the scene follows the finger, within limits around the
// camera's first place.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "utilities/DragMove.h"

class CameraPan : public platform::Component {
  PLATFORM_TYPE(CameraPan)
 public:
  static void Describe(platform::TypeBuilder<CameraPan>& t);

  void Start() override;
  void OnDestroy() override;

  void OnValueChange(glm::vec3 drag);
  void Recentre();

  platform::Ref<TeskUtilities::DragMove> drag;
  /// Metres the camera moves for a drag across the whole screen, in x and y.
  glm::vec2 metresPerScreen{8.0f, 14.0f};
  /// Half the range the camera may wander, metres.
  glm::vec2 limits{4.0f, 2.0f};

 private:
  void Rehome();

  glm::vec3 myHome{0.0f};
  glm::ivec2 lastScreen{0};
};
