#pragma once
// A single-line text entry: focused by a click, fed from typed text, ended by return or a press elsewhere.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/PointerClickHandler.h"

namespace platform {

class Text;

class InputField : public Component, public PointerClickHandler {
  PLATFORM_TYPE(InputField)
 public:
  static void Describe(TypeBuilder<InputField>& t);

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEventData& event) override;

  bool IsFocused() const { return curFocused; }
  // Replaces the text without raising OnValueChanged, as code filling a form does.
  void SetText(std::string value);

  std::string text;
  // "Standard" takes any character, "IntegerNumber" digits with an optional leading minus.
  std::string contentType = "Standard";
  int characterLimit = 0;  // 0: no limit
  bool interactable = true;
  Ref<Text> textComponent;  // shows the text; the field's own object's Text when none is set
  Event<std::string> OnValueChanged;
  Event<std::string> OnEndEdit;

 private:
  bool Accepts(char c) const;
  bool Type();
  void EndEdit();
  void Show();

  bool curFocused = false;
  bool myIntegerOnly = false;
};

}  // namespace platform
