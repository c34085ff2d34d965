/*
 * Counts a number text from one value to another over several frames while scaling and tinting it,
 * then settles it on the target. SetNumber records the new amount, ends a running count, and
 * either writes the text at once or starts a coroutine that waits, takes its start from the text
 * and redraws each frame. A finished or stopped count goes back to the colour captured in Awake,
 * so Awake has to run before the first count.
 */
#include "casualkit/TeskCurrencyBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "utilities/TeskHelper.h"
#include "utilities/Yielders.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(TeskCurrencyBar)

namespace {
// The flash grows over the first fifth of a count and fades over the last.
constexpr float kFlashIn = 0.2f;
constexpr float kFlashOut = 0.8f;

platform::Color Mix(const platform::Color& from, const platform::Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}
}  // namespace

void TeskCurrencyBar::Describe(platform::TypeBuilder<TeskCurrencyBar>& t) {
  t.Field("numberTXT", &TeskCurrencyBar::numberTXT)
      .Field("icon", &TeskCurrencyBar::icon)
      .Field("animatingTextScale", &TeskCurrencyBar::animatingTextScale, {0, 100})
      .Field("animatingIncreaseTextColor", &TeskCurrencyBar::animatingIncreaseTextColor)
      .Field("animatingDecreaseTextColor", &TeskCurrencyBar::animatingDecreaseTextColor);
}

void TeskCurrencyBar::Awake() {
  if (numberTXT) normalTextColor = numberTXT->color;
  else platform::Log::Error("TeskCurrencyBar on '" + GetObject().Name() + "' has no numberTXT; it shows nothing");
  // Counts read this vector and not animatingTextScale, so a later change of the field has no
  // effect on them.
  animatingTextScaleVec = glm::vec3(animatingTextScale);
}

void TeskCurrencyBar::SetNumber(int newNumber, bool animate, float startAfter, float duration) {
  const int oldNumber = curNumber;
  curNumber = newNumber;
  // Must come before the new number is shown, or the old coroutine would go on writing its own
  // values over it.
  StopCount();
  if (!animate) {
    ShowNumber(newNumber);
    return;
  }
  animatingNumberEnum =
      StartCoroutine(AnimatingNumber(newNumber, oldNumber < newNumber, startAfter, duration, oldNumber));
}

platform::Routine TeskCurrencyBar::AnimatingNumber(int newNumber, bool isIncreasing, float startAfter,
                                                   float duration, int previousNumber) {
  co_await TeskUtilities::Yielders::GetWaitForSeconds(startAfter);
  // Read only after the wait, so the count goes on from what is visible then: a count to 50
  // stopped at 37 and sent to 80 runs from 37.
  const std::optional<int> shown = numberTXT ? TeskUtilities::TeskHelper::ParseInt(numberTXT->text) : std::nullopt;
  if (!shown && numberTXT) {
    platform::Log::Warning("TeskCurrencyBar on '" + GetObject().Name() + "': \"" + numberTXT->text +
                           "\" is no whole number; counting from " + std::to_string(previousNumber));
  }
  const double startNumber = shown.value_or(previousNumber);
  const platform::Color& flash = isIncreasing ? animatingIncreaseTextColor : animatingDecreaseTextColor;
  const float startTime = platform::Time::time;
  // With a duration of 0 the body never runs, so nothing is divided by it and the target appears
  // directly.
  for (float now = startTime; now < startTime + duration; now = platform::Time::time) {
    const float a = (now - startTime) / duration;
    glm::vec3 scale = animatingTextScaleVec;
    platform::Color colour = flash;
    // With a peak scale of 1.2 the text is at 1.1 when a is 0.1, at 1.2 from 0.2 to 0.8, and back
    // at 1.1 when a is 0.9.
    if (a < kFlashIn) {
      scale = glm::mix(glm::vec3(1.0f), animatingTextScaleVec, a / kFlashIn);
      colour = Mix(normalTextColor, flash, a / kFlashIn);
    } else if (a > kFlashOut) {
      scale = glm::mix(animatingTextScaleVec, glm::vec3(1.0f), (a - kFlashOut) / (1.0f - kFlashOut));
      colour = Mix(flash, normalTextColor, (a - kFlashOut) / (1.0f - kFlashOut));
    }
    // Truncation drops the fraction: halfway from 0 to 7 shows 3.
    ShowNumber(static_cast<int>(std::trunc(startNumber + (newNumber - startNumber) * a)));
    ShowFlash(scale, colour);
    co_await platform::NextFrame{};
  }
  // The loop ends before a reaches 1, so the exact target and the plain look are set here.
  ShowNumber(newNumber);
  ShowFlash(glm::vec3(1.0f), normalTextColor);
}

void TeskCurrencyBar::StopCount() {
  if (!animatingNumberEnum) return;
  StopCoroutine(animatingNumberEnum);
  animatingNumberEnum = {};
  ShowFlash(glm::vec3(1.0f), normalTextColor);
}

void TeskCurrencyBar::ShowNumber(int number) {
  if (numberTXT) numberTXT->SetText(std::to_string(number));
}

void TeskCurrencyBar::ShowFlash(glm::vec3 scale, const platform::Color& colour) {
  if (!numberTXT) return;
  numberTXT->GetTransform().SetLocalScale(scale);
  numberTXT->color = colour;
}

}  // namespace TeskCasualGameKit
