/*
 * Types into an input field through scripted events and checks the accepted text and the
 * notifications it raises. The fixture's Load creates the field and subscribes to it, so it comes
 * before Play and the stepped frames. Value changes and finished edits are collected in separate
 * lists, which lets a test check their order and number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScriptedUITest.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace platform;
using ui_tests::ScriptedUITest;

namespace {

class TextEntry : public ScriptedUITest {
 protected:
  // The InputField shares its object with a Text, the component that shows what was typed.
  void Load(const std::string& contentType) {
    ASSERT_TRUE(LoadCanvas(R"({"name": "Level", "components": [{"type": "RectTransform", "sizeDelta": [300, 80]},
        {"type": "Image"}, {"type": "Text"}, {"type": "InputField", "contentType": ")" + contentType + R"("}]})"));
    field = &Get<InputField>("Canvas/Level");
    field->OnValueChanged.Add([this](std::string text) { changes.push_back(text); });
    field->OnEndEdit.Add([this](std::string text) { ended.push_back(text); });
  }
  InputField* field = nullptr;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
};

}  // namespace

TEST_F(TextEntry, IntegerFieldTakesDigitsAndALeadingMinusOnceFocused) {
  Load("IntegerNumber");
  Play(R"({"frame": 1, "text": "9"},
          {"frame": 2, "pointer": "down", "x": 540, "y": 960}, {"frame": 3, "pointer": "up", "x": 540, "y": 960},
          {"frame": 4, "text": "-1a2"}, {"frame": 5, "text": "-3."}, {"frame": 6, "key": "backspace"},
          {"frame": 7, "key": "return"}, {"frame": 8, "text": "5"})");
  world.Frames(3);
  EXPECT_TRUE(field->IsFocused());
  EXPECT_TRUE(field->text.empty());  // typed before the field had focus
  world.Frames(5);
  // One entry per frame of input, not per character. "-1a2" loses its letter and gives "-12";
  // "-3." adds just the 3, as a minus is accepted only in front; backspace then removes it.
  EXPECT_EQ(changes, (std::vector<std::string>{"-12", "-123", "-12"}));
  // Return ends the edit and drops the focus, so the "5" typed a frame later changes nothing.
  EXPECT_EQ(ended, std::vector<std::string>{"-12"});
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(field->text, "-12");
  EXPECT_EQ(Get<Text>("Canvas/Level").text, "-12");
}

TEST_F(TextEntry, PressElsewhereEndsTheEdit) {
  Load("Standard");
  Play(R"({"frame": 2, "pointer": "down", "x": 540, "y": 960}, {"frame": 3, "pointer": "up", "x": 540, "y": 960},
          {"frame": 4, "text": "a1"}, {"frame": 5, "pointer": "down", "x": 540, "y": 100})");
  // The press at y 100 misses the field, which spans 920 to 1000, and ends the edit with the text
  // kept.
  world.Frames(5);
  EXPECT_EQ(field->text, "a1");
  EXPECT_EQ(ended, std::vector<std::string>{"a1"});
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(TextEntry, UnknownContentTypeIsReported) {
  Load("Digits");
  EXPECT_TRUE(world.Log().ContainsError("InputField on \"Level\": contentType \"Digits\""));
}
