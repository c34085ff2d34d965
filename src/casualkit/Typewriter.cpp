/*
 * Reveals a text by setting an ever longer prefix of it from a coroutine. StartTyping makes sure
 * the target text has been looked up, replaces a run still in progress and starts Typing, which
 * hands each prefix to ShowTyped.
 */
#include "casualkit/Typewriter.h"

#include "platform/core/Object.h"
#include "platform/render/FontAtlas.h"
#include "platform/ui/UISound.h"
#include "utilities/Yielders.h"

namespace TeskCasualGameKit {

PLATFORM_REGISTER(Typewriter)

void Typewriter::Describe(platform::TypeBuilder<Typewriter>& t) {
  t.Field("textToType", &Typewriter::textToType)
      .Field("playOnStart", &Typewriter::playOnStart)
      .Field("startAfter", &Typewriter::startAfter, {0, 3600})
      .Unit("s")
      .Field("durationBetweenLetters", &Typewriter::durationBetweenLetters, {0, 60})
      .Unit("s")
      .Field("clickSFX", &Typewriter::clickSFX)
      .Method("StartTyping", &Typewriter::StartTyping);
}

void Typewriter::Start() {
  FindTexts();
  if (playOnStart) StartTyping();
}

void Typewriter::FindTexts() {
  if (myTextsFound) return;
  myTextsFound = true;
  textMesh = GetComponent<platform::TextMesh>();
  if (textMesh) return;
  // From here on ShowTyped writes to the screen text, which is looked up only when there is no
  // world text.
  normalTextMesh = false;
  tmproText = GetComponent<platform::Text>();
}

void Typewriter::StartTyping() {
  FindTexts();
  // Two runs at once would overwrite each other's prefixes.
  if (typingEnum) StopCoroutine(typingEnum);
  typingEnum = StartCoroutine(Typing());
}

platform::Routine Typewriter::Typing() {
  co_await TeskUtilities::Yielders::GetWaitForSeconds(startAfter);
  std::string typed;
  typed.reserve(textToType.size());
  // By code point: a character of several bytes is never shown cut in half.
  for (size_t at = 0; at < textToType.size();) {
    const size_t from = at;
    // Moves `at` past one whole character: for a two-byte one at 1, `at` becomes 3 and both bytes
    // are appended together.
    platform::FontAtlas::NextCodepoint(textToType, at);
    typed.append(textToType, from, at - from);
    ShowTyped(typed);
    platform::UISound::Play(clickSFX);
    co_await TeskUtilities::Yielders::GetWaitForSeconds(durationBetweenLetters);
  }
}

void Typewriter::ShowTyped(const std::string& typed) {
  if (normalTextMesh && textMesh) textMesh->SetText(typed);
  else if (tmproText) tmproText->SetText(typed);
}

}  // namespace TeskCasualGameKit
