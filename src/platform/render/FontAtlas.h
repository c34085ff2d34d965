#pragma once
// The game's one font, baked once with stb_truetype into a single-channel atlas, and line layout on it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

namespace platform {

// One glyph on screen: pixel corners (y up) and the matching atlas coordinates.
struct GlyphQuad {
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 uvMin;
  glm::vec2 uvMax;
};

class FontAtlas {
 public:
  // The game's own font, shipped in its assets with its licence beside it; never a system font, which may be missing.
  static constexpr const char* kDefaultPath = "fonts/DejaVuSans.ttf";

  // A relative path names a file of the assets folder. Failure is logged, naming the file and what is wrong with
  // it; an unloaded atlas measures and lays out nothing.
  bool Load(const std::string& path);
  // Whether the file is there and reads as a font, without baking it: the game checks its font before it starts.
  static bool Usable(const std::string& path);
  bool IsLoaded() const { return !myGlyphs.empty(); }

  int Width() const { return myWidth; }
  int Height() const { return myHeight; }
  const std::vector<std::uint8_t>& Pixels() const { return myPixels; }

  float LineHeight(float pixelSize) const;
  glm::vec2 Measure(std::string_view text, float pixelSize) const;
  // Appends the glyphs of text whose first line's top is at position.y; the lines are aligned on position.x.
  void Layout(std::string_view text, glm::vec2 position, float pixelSize, TextAlign align,
              std::vector<GlyphQuad>& out) const;

  // Decodes one UTF-8 code point at index and moves past it; broken bytes read as '?'.
  static char32_t NextCodepoint(std::string_view text, std::size_t& index);

 private:
  struct Glyph {
    glm::vec2 atlasMin;  // atlas pixels
    glm::vec2 atlasMax;
    glm::vec2 offsetMin;  // from the pen on the baseline, y down as baked
    glm::vec2 offsetMax;
    float advance;
    bool visible;  // spaces only advance
  };

  const Glyph* Find(char32_t codepoint) const;
  float LineWidth(std::string_view line, float scale) const;
  void LayoutLine(std::string_view line, glm::vec2 pen, float scale, std::vector<GlyphQuad>& out) const;

  std::vector<std::uint8_t> myPixels;
  std::vector<Glyph> myGlyphs;
  int myWidth = 0;
  int myHeight = 0;
  float myAscent = 0.0f;  // baked pixels
  float myLineHeight = 0.0f;
};

}  // namespace platform
