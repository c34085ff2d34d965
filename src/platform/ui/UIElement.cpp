/*
 * Animates one shown amount between 0 and 1 and turns it into scale, alpha or a screen offset.
 * Show and Hide change isVisible at once and hand a target to Begin; Advance then works through
 * the delay, the sound and the eased movement until Finish raises the event. Modify reads the
 * current amount when the presentation is built. The entry points call Initialise first, because
 * they may be used before Awake.
 */
#include "platform/ui/UIElement.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/UIEasing.h"
#include "platform/ui/UISound.h"

namespace platform {
namespace {

// Where a slide starts, as a fraction of the screen: a full screen away always clears it.
glm::vec2 SlideDirection(UIElement::Animation animation) {
  switch (animation) {
    case UIElement::Animation::SlideFromLeft: return {-1.0f, 0.0f};
    case UIElement::Animation::SlideFromRight: return {1.0f, 0.0f};
    case UIElement::Animation::SlideFromTop: return {0.0f, 1.0f};
    case UIElement::Animation::SlideFromBottom: return {0.0f, -1.0f};
    default: return {0.0f, 0.0f};
  }
}

}  // namespace

PLATFORM_REGISTER(UIElement)

void UIElement::Describe(TypeBuilder<UIElement>& t) {
  t.Field("animation", &UIElement::animation)
      .Field("showDuration", &UIElement::showDuration, {0, 60})
      .Field("hideDuration", &UIElement::hideDuration, {0, 60})
      .Field("showDelay", &UIElement::showDelay, {0, 60})
      .Field("hideDelay", &UIElement::hideDelay, {0, 60})
      .Field("unscaledTime", &UIElement::unscaledTime)
      .Field("startVisible", &UIElement::startVisible)
      .Field("showSound", &UIElement::showSound)
      .Field("hideSound", &UIElement::hideSound)
      .Method("Show", &UIElement::ShowAnimated)
      .Method("Hide", &UIElement::HideAnimated)
      .NamedEvent("OnShown", &UIElement::OnShown)
      .NamedEvent("OnHidden", &UIElement::OnHidden);
}

void UIElement::Awake() { Initialise(); }

// Shown or hidden before the object ever woke (a panel authored inactive), the element keeps that state.
void UIElement::Initialise() {
  // Without this guard a later Awake would reset an element that has already been shown or hidden.
  if (myInitialised) return;
  myInitialised = true;
  isVisible = startVisible;
  curShown = curFrom = curTo = startVisible ? 1.0f : 0.0f;
}

void UIElement::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

bool UIElement::IsVisible() {
  Initialise();
  return isVisible;
}

void UIElement::Show(bool animate) {
  Initialise();
  // Comes after Initialise, so an Awake set off by the activation leaves the state alone.
  if (!GetObject().ActiveSelf()) GetObject().SetActive(true);
  // A repeated animated call is ignored, but an immediate one still gets through during an
  // animation and jumps to its end.
  if (isVisible && (animate || !curAnimating)) return;
  isVisible = true;
  if (animate) Begin(1.0f, showDelay, showDuration, showSound);
  else Begin(1.0f, 0.0f, 0.0f, {});
}

void UIElement::Hide(bool animate) {
  Initialise();
  if (!isVisible && (animate || !curAnimating)) return;
  isVisible = false;
  if (animate) Begin(0.0f, hideDelay, hideDuration, hideSound);
  else Begin(0.0f, 0.0f, 0.0f, {});
}

void UIElement::Begin(float target, float delay, float duration, const std::string& sound) {
  // Reversing halfway takes the share of the duration that is left to cover.
  curFrom = curShown;
  curTo = target;
  curDelay = delay;
  curElapsed = 0.0f;
  // Hiding from 0.4 with a duration of 0.2 takes 0.08 s. The cap covers a pop caught above 1,
  // which would otherwise run longer than the full duration.
  curDuration = duration * std::min(1.0f, std::abs(target - curShown));
  curSound = sound;
  curAnimating = true;
  // Without a delay the sound starts now, and a zero duration finishes, event included, before the
  // call returns.
  Advance(0.0f);
}

void UIElement::Advance(float dt) {
  if (!curAnimating) return;
  if (curDelay > 0.0f) {
    curDelay -= dt;
    if (curDelay > 0.0f) return;
    // Time beyond the delay goes into the animation: 0.010 s left and a step of 0.016 s carry
    // 0.006 s over.
    dt = -curDelay;
    curDelay = 0.0f;
  }
  if (!curSound.empty()) {
    UISound::Play(curSound);
    // Cleared so that the following frames do not play it again.
    curSound.clear();
  }
  curElapsed += dt;
  const float t = curDuration > 0.0f ? std::min(1.0f, curElapsed / curDuration) : 1.0f;
  curShown = curFrom + (curTo - curFrom) * Ease(t);
  if (t >= 1.0f) Finish();
}

void UIElement::Finish() {
  // The state is settled before the event, so a handler can call Show or Hide and start a new
  // animation that nothing here overwrites.
  curAnimating = false;
  curShown = curTo;
  if (curTo > 0.0f) OnShown.Invoke();
  else OnHidden.Invoke();
}

float UIElement::Ease(float t) const {
  if (curTo < curFrom) return UIEasing::InCubic(t);
  return animation == Animation::ScalePop ? UIEasing::OutBack(t) : UIEasing::OutCubic(t);
}

void UIElement::Modify(UIPresentation& presentation) const {
  if (curShown <= 0.0f) {
    presentation.drawn = false;
    return;
  }
  // A hiding element stops taking pointer events while still drawn, and an interactive flag that
  // is already off stays off.
  presentation.interactive = presentation.interactive && isVisible;
  switch (animation) {
    case Animation::ScalePop: presentation.scale *= curShown; break;
    case Animation::Fade: presentation.alpha *= std::min(curShown, 1.0f); break;
    default: {
      const glm::vec2 screen{static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
      // A slide from the left on a 1920-pixel screen, 0.875 shown, sits at -1920 * 0.125 = -240
      // pixels.
      presentation.offset += SlideDirection(animation) * screen * (1.0f - curShown);
    }
  }
}

}  // namespace platform
