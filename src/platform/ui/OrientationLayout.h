#pragma once
// A second placement of its rectangle for landscape screens (wider than tall): a portrait layout made for a phone
// keeps its anchors, position and size as the rectangle gives them, and a wide window moves the element out of
// the way (the HUD into the corners, off the sky where paths are drawn). Follows the screen as it changes shape.
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class RectTransform;

class OrientationLayout : public Component {
  PLATFORM_TYPE(OrientationLayout)
 public:
  struct Placement {
    static void Describe(RecordBuilder<Placement>& r);

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f};
  };

  static void Describe(TypeBuilder<OrientationLayout>& t);

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  Placement landscape;

 private:
  static Placement Of(const RectTransform& rect);
  void Apply();

  Placement myPortrait;
  int lastLandscape = -1;  // -1 until first applied
};

}  // namespace platform
