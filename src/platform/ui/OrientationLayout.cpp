/*
 * Switches a rectangle between its own captured placement and the landscape one. Awake stores the
 * original values, and Apply writes one of the two sets whenever the field is enabled or the
 * screen's orientation flips.
 */
#include "platform/ui/OrientationLayout.h"

#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER(OrientationLayout)

void OrientationLayout::Placement::Describe(RecordBuilder<Placement>& r) {
  r.Field("anchorMin", &Placement::anchorMin)
      .Field("anchorMax", &Placement::anchorMax)
      .Field("anchoredPosition", &Placement::anchoredPosition)
      .Field("sizeDelta", &Placement::sizeDelta);
}

void OrientationLayout::Describe(TypeBuilder<OrientationLayout>& t) { t.Field("landscape", &OrientationLayout::landscape); }

void OrientationLayout::Awake() {
  // Must be captured before the first Apply, which overwrites these values on a wide screen.
  if (const RectTransform* rect = GetComponent<RectTransform>()) myPortrait = Of(*rect);
}

void OrientationLayout::OnEnable() { Apply(); }

void OrientationLayout::Update() {
  // The initial -1 matches neither 0 nor 1. A square screen counts as portrait.
  if (static_cast<int>(Screen::width > Screen::height) != lastLandscape) Apply();
}

OrientationLayout::Placement OrientationLayout::Of(const RectTransform& rect) {
  return {rect.anchorMin, rect.anchorMax, rect.anchoredPosition, rect.sizeDelta};
}

void OrientationLayout::Apply() {
  RectTransform* rect = GetComponent<RectTransform>();
  // Leaves lastLandscape untouched, so Update tries again until a rectangle exists.
  if (!rect) return;
  const bool wide = Screen::width > Screen::height;
  lastLandscape = wide;
  const Placement& placement = wide ? landscape : myPortrait;
  rect->SetAnchors(placement.anchorMin, placement.anchorMax);
  rect->SetAnchoredPosition(placement.anchoredPosition);
  rect->SetSizeDelta(placement.sizeDelta);
}

}  // namespace platform
