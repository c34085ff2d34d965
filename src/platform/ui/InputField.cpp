/*
 * Edits a string from the frame's typed input while focused and mirrors it into a Text component.
 * A click gives focus; a press outside the rectangle, the return key or being disabled ends the
 * edit and raises OnEndEdit. The text member is the source of truth, and Show() copies it to the
 * label.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Drops the last UTF-8 character, continuation bytes included.
void EraseLastCharacter(std::string& text) {
  // Bytes of the form 10xxxxxx are continuations, so removal goes on until a lead byte is gone.
  // For "aé" (61 C3 A9) it drops A9, then C3, and leaves "a".
  while (!text.empty()) {
    const auto last = static_cast<unsigned char>(text.back());
    text.pop_back();
    if ((last & 0xC0u) != 0x80u) return;
  }
}

}  // namespace

PLATFORM_REGISTER(InputField)

void InputField::Describe(TypeBuilder<InputField>& t) {
  t.Field("text", &InputField::text)
      .Field("contentType", &InputField::contentType)
      .Field("characterLimit", &InputField::characterLimit, {0, 100000})
      .Field("interactable", &InputField::interactable)
      .Field("textComponent", &InputField::textComponent)
      .NamedEvent("OnValueChanged", &InputField::OnValueChanged)
      .NamedEvent("OnEndEdit", &InputField::OnEndEdit);
}

void InputField::Awake() {
  // Read once here; a later change of contentType does not alter what is accepted.
  myIntegerOnly = contentType == "IntegerNumber";
  if (!myIntegerOnly && contentType != "Standard")
    Log::Error("InputField on \"" + GetObject().Name() + "\": contentType \"" + contentType +
               "\" is neither \"Standard\" nor \"IntegerNumber\"; taking any character");
  if (!textComponent) textComponent = GetComponent<Text>();
  Show();
}

void InputField::Update() {
  // Runs even without focus, so text assigned directly to the member reaches the label on the next
  // update.
  Show();
  if (!curFocused) return;
  if (Input::GetPointerDown()) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || !rect->Contains(Input::PointerPosition())) {
      EndEdit();
      return;
    }
  }
  // Typing is taken before return is checked, so characters arriving in the same frame are part of
  // the text OnEndEdit receives.
  if (Type()) {
    Show();
    OnValueChanged.Invoke(text);
  }
  if (Input::GetKeyDown("return")) EndEdit();
}

void InputField::OnDisable() {
  if (curFocused) EndEdit();
}

void InputField::OnPointerClick(const PointerEventData&) { curFocused = interactable; }

void InputField::SetText(std::string value) {
  text = std::move(value);
  Show();
}

bool InputField::Accepts(char c) const {
  if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return false;
  if (!myIntegerOnly) return c != '\n' && c != '\r';
  // A minus passes only while the text is empty: typing "1-2" gives "12".
  return std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && text.empty());
}

bool InputField::Type() {
  const std::string before = text;
  for (char c : Input::TypedText()) {
    if (Accepts(c)) text += c;
  }
  if (Input::GetKeyDown("backspace")) EraseLastCharacter(text);
  // Comparing with the text from before means a character typed and erased in the same frame
  // raises no change event.
  return text != before;
}

void InputField::EndEdit() {
  // Focus goes first, so listeners see the field unfocused, and one that disables it does not
  // cause a second OnEndEdit.
  curFocused = false;
  OnEndEdit.Invoke(text);
}

void InputField::Show() {
  if (Text* shown = textComponent.Get(); shown && shown->text != text) shown->SetText(text);
}

}  // namespace platform
