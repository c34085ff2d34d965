#pragma once
// Spins its object at a constant rate about the world axes or its own.
#include <array>
#include <string_view>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"

class AutoRotate : public platform::Component {
  PLATFORM_TYPE(AutoRotate)
 public:
  enum class Space { World = 0, Local = 1 };
  friend constexpr auto EnumNames(Space) { return std::to_array<std::string_view>({"World", "Local"}); }

  static void Describe(platform::TypeBuilder<AutoRotate>& t);

  void Update() override;

  glm::vec3 direction{0.0f};  // degrees per second about x, y and z
  Space space = Space::World;
};
