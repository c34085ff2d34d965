/*
 * Writes a whole number to the Text on its own object, either directly or through a timed
 * coroutine that interpolates towards it. SetNumber may come before Awake, because whichever runs
 * first looks up the text. The stored number becomes the target as soon as a count is requested,
 * so a count that interrupts another starts from the earlier target and not from the value on
 * screen.
 */
#include "casualkit/TextNumberCounter.h"

#include <algorithm>
#include <string>

#include "platform/core/Object.h"
#include "utilities/CompactCouroutines.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(TextNumberCounter)

namespace {
constexpr float kCountDuration = 1.0f;
}  // namespace

void TextNumberCounter::Describe(platform::TypeBuilder<TextNumberCounter>&) {}

void TextNumberCounter::Awake() {
  if (!initialized) Initialize();
}

void TextNumberCounter::Initialize() {
  txt = GetObject().GetComponent<platform::Text>();
  initialized = true;
}

void TextNumberCounter::SetNumber(int number, float startAfter, bool instant, bool forceStartAtZero) {
  if (!initialized) Initialize();
  if (forceStartAtZero) {
    curNumber = 0;
    // Shown right away, so the text reads 0 during the startAfter wait as well.
    ShowNumber(0);
  }
  // An instant number also ends a running count, which would otherwise overwrite it on the next frames.
  StopCount();
  if (instant) {
    ShowNumber(number);
  } else {
    // Copied because curNumber is overwritten below, before the count has run.
    const int startingNumber = curNumber;
    auto step = [this, startingNumber, number](float t) {
      const float clamped = std::clamp(t, 0.0f, 1.0f);
      const float value = static_cast<float>(startingNumber) + static_cast<float>(number - startingNumber) * clamped;
      ShowNumber(static_cast<int>(value));
    };
    // The last callback writes the int itself, since the float steps cannot hold every whole
    // number above 16777216.
    animatingEnum = StartCoroutine(TeskUtilities::CompactCouroutines::CompactCoroutine(
        startAfter, kCountDuration, step, {}, [this, number] { ShowNumber(number); }));
  }
  curNumber = number;
}

void TextNumberCounter::StopCount() {
  if (animatingEnum) StopCoroutine(animatingEnum);
  animatingEnum = {};
}

void TextNumberCounter::ShowNumber(int number) {
  if (txt) txt->SetText(std::to_string(number));
}

}  // namespace TeskCasualGameKit
