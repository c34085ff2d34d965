/*
 * Exercises the font atlas from file to screen: baking glyphs into pixels, measuring and laying
 * out text, decoding UTF-8 and refusing files that are not fonts. The fixture's tests share one
 * loaded font and only read from it, so their order does not matter. The loading tests build their
 * own FontAtlas over temporary directories, and check that Load and Usable agree and that the
 * captured log names the file at fault. One of them moves the global asset root and has to put it
 * back before it ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"
#include "platform/render/FontAtlas.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

class FontAtlasTest : public testing::Test {
 protected:
  // Runs once before the fixture's first test, so the font is baked a single time for all of them.
  // The result of Load is not looked at here; the first test asserts IsLoaded.
  static void SetUpTestSuite() {
    theFont = new FontAtlas();
    theFont->Load(FontAtlas::kDefaultPath);
  }
  static void TearDownTestSuite() { delete theFont; }

  // Fixes the pixel size at 32, so the expectations below must measure at 32 as well.
  static std::vector<GlyphQuad> Layout(std::string_view text, glm::vec2 position, TextAlign align) {
    std::vector<GlyphQuad> glyphs;
    theFont->Layout(text, position, 32.0f, align, glyphs);
    return glyphs;
  }

  static inline FontAtlas* theFont = nullptr;
};

TEST_F(FontAtlasTest, BakesTheGlyphsIntoTheAtlas) {
  ASSERT_TRUE(theFont->IsLoaded());
  int inked = 0;
  // Each byte is the coverage of one pixel. Counting those above zero tells a baked atlas from one
  // that has the right size but is blank.
  for (std::uint8_t value : theFont->Pixels()) {
    inked += value > 0 ? 1 : 0;
  }
  EXPECT_GT(inked, 10000);
  EXPECT_EQ(theFont->Pixels().size(), static_cast<std::size_t>(theFont->Width() * theFont->Height()));
}

TEST_F(FontAtlasTest, MeasuresLinesAndScalesWithThePixelSize) {
  const glm::vec2 one = theFont->Measure("Level 12", 32.0f);
  const glm::vec2 twice = theFont->Measure("Level 12", 64.0f);
  EXPECT_GT(one.x, 32.0f);
  EXPECT_NEAR(twice.x, one.x * 2.0f, 0.01f);
  EXPECT_NEAR(one.y, theFont->LineHeight(32.0f), 1e-4f);
  // The width of several lines is that of the widest, here the first, and the height is one line
  // height for each line.
  const glm::vec2 twoLines = theFont->Measure("Level 12\nWin", 32.0f);
  EXPECT_FLOAT_EQ(twoLines.x, one.x);
  EXPECT_FLOAT_EQ(twoLines.y, 2.0f * one.y);
}

TEST_F(FontAtlasTest, LaysOutBelowTheTopAndAroundTheAlignmentPoint) {
  const float width = theFont->Measure("Coins", 32.0f).x;
  // With left alignment the point is the text's left edge, so the centre lies half a width to its
  // right; right alignment mirrors that.
  const struct {
    TextAlign align;
    float expectedCentre;
  } cases[] = {
      {TextAlign::Left, 100.0f + width / 2}, {TextAlign::Center, 100.0f}, {TextAlign::Right, 100.0f - width / 2}};
  for (const auto& c : cases) {
    const std::vector<GlyphQuad> glyphs = Layout("Coins", {100.0f, 500.0f}, c.align);
    ASSERT_EQ(glyphs.size(), 5u);
    const float left = glyphs.front().min.x, right = glyphs.back().max.x;
    // The quads bound the glyphs while Measure gives the line's width, and the two can differ by a
    // little space at the ends, hence the 3 pixels of slack.
    EXPECT_NEAR((left + right) / 2, c.expectedCentre, 3.0f);
    for (const GlyphQuad& glyph : glyphs) {
      EXPECT_LE(glyph.max.y, 500.0f);
      EXPECT_GT(glyph.min.y, 500.0f - theFont->LineHeight(32.0f));
      EXPECT_GT(glyph.uvMin.y, glyph.uvMax.y) << "the atlas runs top to bottom, the screen bottom to top";
    }
  }
  const std::vector<GlyphQuad> twoLines = Layout("A\nA", {0.0f, 500.0f}, TextAlign::Left);
  ASSERT_EQ(twoLines.size(), 2u);
  // Both lines hold the same letter, so the offset of the glyph within its line cancels out and
  // the line height remains.
  EXPECT_NEAR(twoLines[0].min.y - twoLines[1].min.y, theFont->LineHeight(32.0f), 1e-3f);
  EXPECT_EQ(Layout("a b", {0, 0}, TextAlign::Left).size(), 2u) << "spaces advance without a quad";
}

TEST(FontAtlas, DecodesUtf8AndReplacesBrokenBytes) {
  // In the last case E2 announces three bytes, but 28 cannot continue a sequence. Only E2 is
  // replaced, 28 is then read as the bracket it is, and A1, a continuation byte with nothing
  // before it, is replaced in turn.
  const struct {
    std::string_view text;
    std::u32string expected;
  } cases[] = {
      {"Ab", U"Ab"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"\xE2\x82\xAC", U"\u20AC"},
      {"\xF0\x9F\x9A\x80", U"\U0001F680"},
      {"\xC3", U"?"},
      {"\x80x", U"?x"},
      {"\xE2\x28\xA1", U"?(?"},
  };
  for (const auto& c : cases) {
    std::u32string decoded;
    // The loop has no increment: NextCodepoint moves the index on. It must consume at least one
    // byte even when the input is broken, or this would never end.
    for (std::size_t index = 0; index < c.text.size();) {
      decoded += FontAtlas::NextCodepoint(c.text, index);
    }
    EXPECT_EQ(decoded, c.expected) << c.text;
  }
}

// The game's font is a file of its own assets: with the assets elsewhere and no font among them, nothing stands in
// for it (not the system's copy of the same font), and the line says which file is missing.
TEST(FontAtlas, TheDefaultFontIsTheAssetsOwnAndNothingElse) {
  const std::filesystem::path root = testing_support::MakeTempDir("pathblast-font");
  Assets::SetRoot(root);
  LogCapture log;
  FontAtlas font;
  EXPECT_FALSE(font.Load(FontAtlas::kDefaultPath));
  EXPECT_FALSE(FontAtlas::Usable(FontAtlas::kDefaultPath));
  EXPECT_TRUE(log.ContainsError("the game's font " + (root / "fonts/DejaVuSans.ttf").string() + " is missing"));
  // A font that failed to load measures as zero, so callers can still ask it.
  EXPECT_EQ(font.Measure("abc", 20.0f), glm::vec2(0.0f));

  std::filesystem::create_directories(root / "fonts");
  std::filesystem::copy_file(std::filesystem::path(PATHBLAST_ASSETS_DIR) / FontAtlas::kDefaultPath,
                             root / FontAtlas::kDefaultPath);
  EXPECT_TRUE(FontAtlas::Usable(FontAtlas::kDefaultPath));
  // The same object that failed above loads now, so a failed attempt must not leave it unusable.
  EXPECT_TRUE(font.Load(FontAtlas::kDefaultPath));
  // The root is global, and later tests would otherwise look for assets in the directory removed
  // on the next line.
  Assets::SetRoot(PATHBLAST_ASSETS_DIR);
  std::filesystem::remove_all(root);
}

// stb_truetype trusts the offsets in the file: whatever lies at the font's path is refused unless its tables are
// inside it, and refused with a line naming the file rather than read past its end.
TEST(FontAtlas, AFileThatIsNoWholeFontIsRefusedByName) {
  const std::filesystem::path dir = testing_support::MakeTempDir("pathblast-font");
  std::ifstream in(std::filesystem::path(PATHBLAST_ASSETS_DIR) / FontAtlas::kDefaultPath, std::ios::binary);
  const std::string real((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string manyTables = real.substr(0, 12);
  // Bytes 4 and 5 of the header hold the number of tables, high byte first. 7F there means at
  // least 32512 tables of 16 directory bytes each, in a file of 12 bytes.
  manyTables[4] = '\x7F';  // tables listed past the end of the file
  const struct {
    const char* what;
    // A std::string keeps its length, so font bytes that contain zeros are written whole.
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "is not a TrueType font"},
      {"text", "not a font at all, only words", "is not a TrueType font"},
      {"cut short", real.substr(0, real.size() / 2), "is not a TrueType font"},
      {"header only", real.substr(0, 12), "is not a TrueType font"},
      {"directory past the end", manyTables, "is not a TrueType font"},
  };
  for (const auto& c : cases) {
    const std::filesystem::path file = dir / "font.ttf";
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // Load opens it. Each case overwrites the one before.
    std::ofstream(file, std::ios::binary) << c.bytes;
    // A new capture for each case, so that an earlier case's message, which names the same file,
    // cannot satisfy this one.
    LogCapture log;
    FontAtlas font;
    EXPECT_FALSE(font.Load(file.string())) << c.what;
    EXPECT_FALSE(FontAtlas::Usable(file.string())) << c.what;
    EXPECT_TRUE(log.ContainsError(file.string() + " " + c.message)) << c.what;
    EXPECT_FALSE(font.IsLoaded()) << c.what;
  }
  LogCapture log;
  // The directory exists, so this takes a different path from a missing file and has a message of
  // its own.
  EXPECT_FALSE(FontAtlas::Usable(dir.string()));
  EXPECT_TRUE(log.ContainsError(dir.string() + " is not a regular file"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
