#pragma once
// Fits its rectangle to the screen's safe area (the part no notch or rounded corner covers), following changes.
#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeBuilder.h"

namespace platform {

class SafeArea : public Component {
  PLATFORM_TYPE(SafeArea)
 public:
  // Anchors as fractions of a reference rectangle, lower-left and upper-right.
  struct Anchors {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
  };

  static void Describe(TypeBuilder<SafeArea>&) {}

  // The anchors that fit a rectangle to `area` inside a reference of `pixels` (both in screen pixels); a part of
  // the area outside the reference is cut off. Nothing for an empty reference, which has no fractions.
  static std::optional<Anchors> AnchorsFor(const Rect& area, glm::vec2 pixels);

  void OnEnable() override;
  void Update() override;

 private:
  void Fit();

  Rect lastSafeArea;
  glm::ivec2 lastScreen{0};
};

}  // namespace platform
