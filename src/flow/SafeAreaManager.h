#pragma once
// Keeps chosen screen panels inside the device's safe area (the part no notch or rounded corner covers), as
// fractions of a canvas's pixel rectangle. Panels refit whenever the safe area or the canvas changes size: a
// window is resized or turned, a phone rotates.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

class SafeAreaManager : public platform::Component {
  PLATFORM_TYPE(SafeAreaManager)
 public:
  static void Describe(platform::TypeBuilder<SafeAreaManager>& t);

  void Start() override;
  void Update() override;

  // The canvas whose pixel rectangle is the reference; without one, the screen.
  platform::Ref<platform::Canvas> canvas;
  // Panels whose anchors are set to the safe area.
  std::vector<platform::Ref<platform::RectTransform>> safeAreaTransforms;

 private:
  glm::vec2 CanvasPixels() const;
  void Fit();

  platform::Rect lastSafeArea;
  glm::vec2 lastPixels{0.0f};
};
