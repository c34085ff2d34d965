/*
 * Passes Show and Hide on to a list of elements, which run their own delays and animations. The
 * list is completed once, by Awake or by the first call that needs it, and empty references are
 * skipped.
 */
#include "platform/ui/UIElementGroup.h"

#include <algorithm>

namespace platform {

PLATFORM_REGISTER(UIElementGroup)

void UIElementGroup::Describe(TypeBuilder<UIElementGroup>& t) {
  t.Field("elements", &UIElementGroup::elements)
      .Method("Show", &UIElementGroup::ShowAnimated)
      .Method("Hide", &UIElementGroup::HideAnimated);
}

void UIElementGroup::Awake() { Initialise(); }

void UIElementGroup::Initialise() {
  if (myInitialised) return;
  myInitialised = true;
  // Elements added under the object later are not picked up, since the search runs once.
  if (elements.empty()) {
    std::vector<UIElement*> found;
    GetObject().GetComponentsInChildren(found, true);
    elements.assign(found.begin(), found.end());
  }
  // From here on the flag follows the group's own calls, not elements shown or hidden
  // individually.
  isVisible = std::any_of(elements.begin(), elements.end(),
                          [](const Ref<UIElement>& element) { return element && element->startVisible; });
}

void UIElementGroup::Show(bool animate) {
  Initialise();
  isVisible = true;
  for (const Ref<UIElement>& element : elements) {
    if (element) element->Show(animate);
  }
}

void UIElementGroup::Hide(bool animate) {
  Initialise();
  isVisible = false;
  for (const Ref<UIElement>& element : elements) {
    if (element) element->Hide(animate);
  }
}

bool UIElementGroup::IsVisible() {
  Initialise();
  return isVisible;
}

float UIElementGroup::TotalShowingTime() {
  Initialise();
  float total = 0.0f;
  for (const Ref<UIElement>& element : elements) {
    // The elements run side by side, so the latest end counts: 0.1 + 0.3 and 0.5 + 0.2 give 0.7,
    // not the sum.
    if (element) total = std::max(total, element->showDelay + element->showDuration);
  }
  return total;
}

}  // namespace platform
