#pragma once
// A screen element shown and hidden with a short animation (a pop, a fade or a slide from a screen edge).
// Hidden elements draw nothing and take no pointer events. By default it runs in real time, so screens
// still animate while the game is paused at time scale 0.
#include <array>
#include <string_view>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/UIModifier.h"

namespace platform {

class UIElement : public Component, public UIModifier {
  PLATFORM_TYPE(UIElement)
 public:
  enum class Animation { ScalePop = 0, Fade = 1, SlideFromLeft = 2, SlideFromRight = 3, SlideFromTop = 4,
                         SlideFromBottom = 5 };
  friend constexpr auto EnumNames(Animation) {
    return std::to_array<std::string_view>(
        {"ScalePop", "Fade", "SlideFromLeft", "SlideFromRight", "SlideFromTop", "SlideFromBottom"});
  }

  static void Describe(TypeBuilder<UIElement>& t);

  void Awake() override;
  void Update() override;
  void Modify(UIPresentation& presentation) const override;

  // Showing activates the element's object when it is inactive.
  void Show(bool animate = true);
  void Hide(bool animate = true);
  bool IsVisible();
  // How far shown, 0 hidden to 1 shown (a pop overshoots 1 on its way).
  float ShownAmount() const { return curShown; }

  Animation animation = Animation::ScalePop;
  float showDuration = 0.3f;
  float hideDuration = 0.2f;
  float showDelay = 0.0f;
  float hideDelay = 0.0f;
  bool unscaledTime = true;
  bool startVisible = true;
  std::string showSound;  // clip names, played through UISound
  std::string hideSound;
  Event<> OnShown;
  Event<> OnHidden;

  // Set by Show and cleared by Hide at once, while the animation still runs.
  bool isVisible = true;

 private:
  void ShowAnimated() { Show(true); }
  void HideAnimated() { Hide(true); }
  void Initialise();
  void Begin(float target, float delay, float duration, const std::string& sound);
  void Advance(float dt);
  void Finish();
  float Ease(float t) const;

  float curShown = 1.0f;
  float curFrom = 1.0f;
  float curTo = 1.0f;
  float curDelay = 0.0f;
  float curElapsed = 0.0f;
  float curDuration = 0.0f;
  bool curAnimating = false;
  std::string curSound;
  bool myInitialised = false;
};

}  // namespace platform
