#pragma once
// The root of a screen layer: fits the layer to the screen from a 1080 × 1920 reference and draws its
// graphics in tree order as a screen pass. Canvas units times the scale factor are screen pixels.
#include <array>
#include <string_view>
#include <span>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/ScreenPass.h"
#include "platform/ui/CanvasDrawList.h"

namespace platform {

class Camera;

class Canvas final : public Component, public ScreenPass {
  PLATFORM_TYPE(Canvas)
 public:
  enum class RenderMode { ScreenOverlay = 0, ScreenCamera = 1 };
  friend constexpr auto EnumNames(RenderMode) {
    return std::to_array<std::string_view>({"ScreenOverlay", "ScreenCamera"});
  }

  static void Describe(TypeBuilder<Canvas>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  int ScreenOrder() const override { return sortingOrder; }
  void DrawScreen(RenderDevice& device) override;
  // The layer laid out and collected as it stands now: what is drawn, and what the pointer can land on.
  const CanvasDrawList& CurrentDrawList();

  // Follows the screen's size (and the camera, in camera mode): scale factor, rectangle, placement.
  void Refresh();
  float ScaleFactor() const;
  // Canvas units.
  glm::vec2 Size() const;
  glm::mat4 WorldToScreenMatrix() const;

  // Enabled canvases, in the order they were enabled.
  static std::span<Canvas* const> Enabled();

  RenderMode renderMode = RenderMode::ScreenOverlay;
  // Camera mode: the layer stands this far in front of the camera (the main camera when none is set).
  Ref<Camera> worldCamera;
  float planeDistance = 100.0f;
  int sortingOrder = 0;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  // 0 scales with the screen's width, 1 with its height, between them a blend.
  float matchWidthOrHeight = 0.0f;

 private:
  glm::mat4 LocalToScreenMatrix() const;
  void PlaceOnScreen();
  void PlaceInFrontOf(const Camera& camera);
  const Camera* ViewingCamera() const;

  CanvasDrawList myDrawList;
};

}  // namespace platform
