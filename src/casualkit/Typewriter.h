#pragma once
// Types a text into its object's text one character (one code point) at a time, with a click per character: into a
// text in the world when the object has one, else into its screen text.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace TeskCasualGameKit {

class Typewriter : public platform::Component {
  PLATFORM_TYPE(Typewriter)
 public:
  static void Describe(platform::TypeBuilder<Typewriter>& t);

  void Start() override;

  // Types the whole text again from its first character, after the start delay; the text shows what it showed
  // until the first character comes.
  void StartTyping();

  std::string textToType;
  bool playOnStart = true;
  /// Seconds between the request and the first character.
  float startAfter = 0.0f;
  /// Seconds after each character.
  float durationBetweenLetters = 0.025f;
  /// Clip name, played through the screen layer's sound at volume 1.
  std::string clickSFX;
  platform::Ref<platform::TextMesh> textMesh;
  platform::Ref<platform::Text> tmproText;
  bool normalTextMesh = true;
  platform::RoutineHandle typingEnum;

 private:
  // The object's texts, looked up once: typing may be asked for before the first frame.
  void FindTexts();
  platform::Routine Typing();
  void ShowTyped(const std::string& typed);

  bool myTextsFound = false;
};

}  // namespace TeskCasualGameKit
