/*
 * Start fits the panels once; after that Update compares the safe area and the canvas pixels with
 * the values of the last fit and fits again only on a difference.
 */
#include "flow/SafeAreaManager.h"

#include <optional>

#include "platform/ui/SafeArea.h"

PLATFORM_REGISTER(SafeAreaManager)

void SafeAreaManager::Describe(platform::TypeBuilder<SafeAreaManager>& t) {
  t.Field("canvas", &SafeAreaManager::canvas).Field("safeAreaTransforms", &SafeAreaManager::safeAreaTransforms);
}

void SafeAreaManager::Start() { Fit(); }

void SafeAreaManager::Update() {
  if (platform::Screen::safeArea != lastSafeArea || CanvasPixels() != lastPixels) Fit();
}

glm::vec2 SafeAreaManager::CanvasPixels() const {
  if (!canvas) return {float(platform::Screen::width), float(platform::Screen::height)};
  // The product is in pixels: a 540 by 960 canvas at factor 2 gives 1080 by 1920.
  return canvas->Size() * canvas->ScaleFactor();
}

// A canvas of no size has no fractions: the panels keep their anchors until it has one.
void SafeAreaManager::Fit() {
  // Both values are recorded before the early return, so a canvas without a size is tried again
  // when something changes, not every frame.
  lastSafeArea = platform::Screen::safeArea;
  lastPixels = CanvasPixels();
  const std::optional<platform::SafeArea::Anchors> anchors = platform::SafeArea::AnchorsFor(lastSafeArea, lastPixels);
  if (!anchors) return;
  for (const platform::Ref<platform::RectTransform>& panel : safeAreaTransforms) {
    if (panel) panel->SetAnchors(anchors->min, anchors->max);
  }
}
