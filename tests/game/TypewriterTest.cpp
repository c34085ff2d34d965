/*
 * Types text onto a sign frame by frame and checks what is shown, how fast, and how often the
 * click sounds. Open loads one object with the wanted text components and a typewriter, and Typed
 * steps frames and collects the changes of the screen text. The click goes through a global hook,
 * which the fixture points at its own list for the length of a test.
 */
#include "casualkit/Typewriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/UISound.h"
#include "support/TestWorld.h"

namespace {

using TeskCasualGameKit::Typewriter;
using nlohmann::json;

// The lead byte gives the length of a character, and each byte after it has to have the form
// 10xxxxxx. For example, E2 asks for three bytes, so 82 and AC must follow. A length of 0 marks a
// continuation byte where a lead byte belongs.
bool ValidUtf8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Comes before the inner loop, so a character cut off at the end of the text is refused
    // without reading past it.
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += length;
  }
  return true;
}

class TypewriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::UISound::play = [this](const std::string& clip) { clicks.push_back(clip); };
  }
  // The hook captures this fixture, so it must not outlive the test.
  void TearDown() override { platform::UISound::play = nullptr; }

  // A typewriter on an object with the given texts ("Text" for a screen text, "TextMesh" for one in the world).
  Typewriter& Open(const json& fields, const std::vector<std::string>& texts = {"Text"}) {
    json components = json::array();
    // The starting text lets a test tell a component that was left alone from one that was typed
    // into.
    for (const std::string& text : texts) components.push_back({{"type", text}, {"text", "before"}});
    json typewriter = {{"type", "Typewriter"}, {"clickSFX", "ButtonClick"}};
    // Fields given by the test replace the defaults above, the click sound included.
    typewriter.update(fields);
    components.push_back(typewriter);
    EXPECT_TRUE(world.Load({{"objects", {{{"name", "Sign"}, {"components", components}}}}},
                           "typewriter-" + std::to_string(++loads) + ".json"));
    return world.Get<Typewriter>("Sign");
  }
  std::string Screen() { return world.Get<platform::Text>("Sign").text; }
  // What the screen text showed after each of the frames, changes only.
  std::vector<std::string> Typed(int frames, float frameTime = 1.0f / 60.0f) {
    std::vector<std::string> shown;
    for (int i = 0; i < frames; ++i) {
      world.Frames(1, frameTime);
      // The first frame is recorded even if nothing changed, which is why the expected lists begin
      // with "before".
      if (shown.empty() || shown.back() != Screen()) shown.push_back(Screen());
    }
    return shown;
  }

  testing_support::TestWorld world;
  std::vector<std::string> clicks;
  int loads = 0;
};

TEST_F(TypewriterTest, TypesOneCodePointAtATimeNeverHalfACharacter) {
  // The literal is split before the b because a hex escape takes in all hex digits that follow,
  // and \x80b would be read as one escape.
  const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";  // a, é, €, an emoji, b
  Open({{"textToType", text}, {"durationBetweenLetters", 0.05}});
  const std::vector<std::string> shown = Typed(40);
  const std::vector<std::string> expected = {"before", "a", "a\xC3\xA9", "a\xC3\xA9\xE2\x82\xAC",
                                             "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", text};
  EXPECT_EQ(shown, expected);
  for (const std::string& step : shown) EXPECT_TRUE(ValidUtf8(step)) << step;
  // The text has 11 bytes but 5 code points, so a click per byte would show here.
  EXPECT_EQ(clicks, std::vector<std::string>(5, "ButtonClick")) << "one click a character";
}

TEST_F(TypewriterTest, FortyCharactersAtTheDefaultPaceTakeAboutASecond) {
  Open({{"textToType", std::string(40, 'x')}});
  const float start = platform::Time::time;
  float last = -1.0f;
  for (int frame = 0; frame < 400 && last < 0.0f; ++frame) {
    // Frames of 0.005 s fit a wait of 0.025 s five times. At 1/60 s each wait would stretch to two
    // frames and the text would take about 1.33 s.
    world.Frames(1, 0.005f);
    if (Screen().size() == 40) last = platform::Time::time - start;
  }
  EXPECT_NEAR(last, 1.0f, 0.1f) << "40 waits of 0.025 s, each ending on a frame";
  EXPECT_EQ(clicks.size(), 40u);
}

TEST_F(TypewriterTest, AnObjectWithBothTextsTypesIntoTheOneInTheWorld) {
  Open({{"textToType", "hi"}}, {"Text", "TextMesh"});
  Typed(10);
  EXPECT_EQ(world.Get<platform::TextMesh>("Sign").text, "hi");
  EXPECT_EQ(Screen(), "before");
}

TEST_F(TypewriterTest, AnEmptyTextWaitsAndTouchesNothing) {
  Open({{"textToType", ""}, {"startAfter", 0.2}});
  // 30 frames are 0.5 s, well past the start delay of 0.2 s.
  EXPECT_EQ(Typed(30), std::vector<std::string>{"before"});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(TypewriterTest, ARestartShowsTheOldTextThroughItsDelayThenTypesFromTheStart) {
  Typewriter& typewriter = Open({{"textToType", "abcdef"}, {"durationBetweenLetters", 0.05}, {"startAfter", 0.1}});
  // 20 frames are 0.33 s. Less the delay of 0.1 s, that is 0.23 s of typing, too short for six
  // letters at 0.05 s each.
  Typed(20);
  const std::string partial = Screen();
  ASSERT_GT(partial.size(), 1u);
  ASSERT_LT(partial.size(), 6u);
  typewriter.StartTyping();
  const std::vector<std::string> shown = Typed(60);
  EXPECT_EQ(shown.front(), partial);
  ASSERT_GT(shown.size(), 1u);
  // The first change after the old text is the first letter, so the sign is not blanked in
  // between.
  EXPECT_EQ(shown[1], "a");
  EXPECT_EQ(shown.back(), "abcdef");
}

TEST_F(TypewriterTest, OffAtStartItTypesOnlyWhenAsked) {
  Typewriter& typewriter = Open({{"textToType", "ok"}, {"playOnStart", false}});
  EXPECT_EQ(Typed(20), std::vector<std::string>{"before"});
  typewriter.StartTyping();
  EXPECT_EQ(Typed(20).back(), "ok");
}

}  // namespace
