#include "platform/ui/SafeArea.h"

#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER(SafeArea)

void SafeArea::OnEnable() { Fit(); }

void SafeArea::Update() {
  if (Screen::safeArea != lastSafeArea || glm::ivec2(Screen::width, Screen::height) != lastScreen) Fit();
}

void SafeArea::Fit() {
  lastSafeArea = Screen::safeArea;
  lastScreen = {Screen::width, Screen::height};
  auto* rect = GetComponent<RectTransform>();
  if (!rect || lastScreen.x <= 0 || lastScreen.y <= 0) return;
  // Fractions of the screen, which the canvas covers.
  const glm::vec2 screen(lastScreen);
  const Rect& area = lastSafeArea;
  rect->SetAnchors(glm::vec2(area.x, area.y) / screen, glm::vec2(area.x + area.width, area.y + area.height) / screen);
  rect->SetSizeDelta(glm::vec2(0.0f));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace platform
