#pragma once
// Screen elements shown and hidden together, each after its own delay (a whole screen: its panel, rows, buttons).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/UIElement.h"

namespace platform {

class UIElementGroup : public Component {
  PLATFORM_TYPE(UIElementGroup)
 public:
  static void Describe(TypeBuilder<UIElementGroup>& t);

  void Awake() override;

  void Show(bool animate = true);
  void Hide(bool animate = true);
  bool IsVisible();
  // Seconds until the last element has finished showing.
  float TotalShowingTime();

  // When left empty, every element on this object and under it, inactive ones included.
  std::vector<Ref<UIElement>> elements;
  // Set by Show and cleared by Hide; starts set when an element starts visible.
  bool isVisible = false;

 private:
  void ShowAnimated() { Show(true); }
  void HideAnimated() { Hide(true); }
  void Initialise();

  bool myInitialised = false;
};

}  // namespace platform
