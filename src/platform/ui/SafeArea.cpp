/*
 * Expresses the screen's safe area as anchor fractions and stretches the object's rectangle
 * between them. Update compares the screen state with the one last fitted and runs Fit again when
 * either differs.
 */
#include "platform/ui/SafeArea.h"

#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER(SafeArea)

std::optional<SafeArea::Anchors> SafeArea::AnchorsFor(const Rect& area, glm::vec2 pixels) {
  // Written as a negated test so that NaN is refused as well.
  if (!(pixels.x > 0.0f && pixels.y > 0.0f)) return std::nullopt;
  // On a screen 2000 high, an area from y 100 with height 1800 gives anchors 0.05 and 0.95.
  const glm::vec2 lower = glm::vec2(area.x, area.y) / pixels;
  const glm::vec2 upper = glm::vec2(area.x + area.width, area.y + area.height) / pixels;
  return Anchors{glm::clamp(lower, 0.0f, 1.0f), glm::clamp(upper, 0.0f, 1.0f)};
}

void SafeArea::OnEnable() { Fit(); }

void SafeArea::Update() {
  if (Screen::safeArea != lastSafeArea || glm::ivec2(Screen::width, Screen::height) != lastScreen) Fit();
}

void SafeArea::Fit() {
  // Stored before the early returns, so a failed fit is not retried until the screen changes.
  lastSafeArea = Screen::safeArea;
  lastScreen = {Screen::width, Screen::height};
  auto* rect = GetComponent<RectTransform>();
  if (!rect) return;
  // Fractions of the screen, which the canvas covers.
  const std::optional<Anchors> anchors = AnchorsFor(lastSafeArea, glm::vec2(lastScreen));
  if (!anchors) return;
  rect->SetAnchors(anchors->min, anchors->max);
  // With no extra size and no offset, the anchors alone decide the edges, whatever the pivot.
  rect->SetSizeDelta(glm::vec2(0.0f));
  rect->SetAnchoredPosition(glm::vec2(0.0f));
}

}  // namespace platform
