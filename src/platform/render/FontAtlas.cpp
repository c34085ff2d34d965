/*
 * Checks a TrueType file, bakes its ASCII and Latin-1 glyphs into one atlas, and measures and lays
 * out UTF-8 text with them. Load has to succeed before Measure or Layout yields anything. Both
 * split the text at newlines and walk each line through NextCodepoint and Find, which relies on
 * myGlyphs holding the ASCII block first and the Latin-1 block right after it. Metrics are kept in
 * baked pixels and scaled by pixelSize / kBakePixelHeight on use.
 */
#include "platform/render/FontAtlas.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "platform/core/Log.h"
#include "platform/data/Assets.h"

namespace platform {
namespace {

// Baked big and sampled smaller: titles stay sharp and small labels are filtered down.
constexpr float kBakePixelHeight = 64.0f;
constexpr int kAtlasSize = 1024;
// Printable ASCII, then Latin-1 for player names.
constexpr int kAsciiFirst = 32;
// 32 to 126; 127 is a control code and stays out.
constexpr int kAsciiCount = 95;
constexpr int kLatinFirst = 160;
// 160 to 255. The gap from 127 to 159 holds control codes, which Find turns into '?'.
constexpr int kLatinCount = 96;

// Reads count bytes, at most four, most significant first: 0x01 0x02 gives 0x0102, or 258. The
// caller makes sure that at + count lies inside the bytes.
std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// stb_truetype trusts the offsets it reads: a file that is no font, or one cut short, is refused before it reads
// them. A TrueType file starts with its table directory, and every table it lists must lie inside the file.
bool TablesInside(const std::vector<unsigned char>& ttf) {
  constexpr std::size_t kHeader = 12, kRecord = 16;
  if (ttf.size() < kHeader) return false;
  const std::uint32_t version = BigEndian(ttf, 0, 4);
  // OpenType fonts with CFF outlines start with "OTTO" and are refused here.
  if (version != 0x00010000u && version != 0x74727565u /* "true" */) return false;
  const std::size_t tables = BigEndian(ttf, 4, 2);
  // The directory itself must fit before the loop reads its records: 10 tables need 12 + 10 * 16 =
  // 172 bytes.
  if (tables == 0 || kHeader + tables * kRecord > ttf.size()) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const std::size_t record = kHeader + i * kRecord;
    // Held in 64 bits so the sum below cannot wrap. In 32 bits, offset 0xFFFFFFF0 plus length 0x20
    // would come to 0x10 and pass the check.
    const std::uint64_t offset = BigEndian(ttf, record + 8, 4), length = BigEndian(ttf, record + 12, 4);
    if (offset + length > ttf.size()) return false;
  }
  return true;
}

// The font file's bytes, checked to hold a font, which info then describes (it points into the bytes, which a
// vector's move leaves where they are); nothing, with the reason logged, otherwise.
std::optional<std::vector<unsigned char>> ReadFont(const std::string& path, stbtt_fontinfo& info) {
  const std::filesystem::path file =
      std::filesystem::path(path).is_relative() ? Assets::Root() / path : std::filesystem::path(path);
  std::error_code error;
  // The error_code overloads report a failed lookup as false instead of throwing.
  if (!std::filesystem::is_regular_file(file, error)) {
    const bool there = std::filesystem::exists(file, error);
    Log::Error("Font: the game's font " + file.string() + (there ? " is not a regular file" : " is missing"));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that would not open yields no bytes and fails TablesInside, and its stream is still in
  // the failed state, which picks the message. The buffer iterators leave the stream's state
  // alone, so reaching the end of a readable file does not count as a failure.
  if (!TablesInside(ttf) || !stbtt_InitFont(&info, ttf.data(), 0)) {
    Log::Error("Font: " + file.string() + (in ? " is not a TrueType font" : " cannot be read"));
    return std::nullopt;
  }
  return ttf;
}

}  // namespace

bool FontAtlas::Usable(const std::string& path) {
  stbtt_fontinfo info;
  return ReadFont(path, info).has_value();
}

bool FontAtlas::Load(const std::string& path) {
  stbtt_fontinfo info;
  // These bytes must live until the glyph loop ends, because info still reads from them there.
  const std::optional<std::vector<unsigned char>> font = ReadFont(path, info);
  if (!font) return false;
  const std::vector<unsigned char>& ttf = *font;
  myWidth = kAtlasSize;
  myHeight = kAtlasSize;
  myPixels.assign(static_cast<std::size_t>(myWidth) * myHeight, 0);
  stbtt_packedchar packed[kAsciiCount + kLatinCount];
  stbtt_pack_range ranges[2] = {};
  ranges[0] = {kBakePixelHeight, kAsciiFirst, nullptr, kAsciiCount, packed};
  // Writes behind the ASCII glyphs, so packed[95] is code point 160.
  ranges[1] = {kBakePixelHeight, kLatinFirst, nullptr, kLatinCount, packed + kAsciiCount};
  stbtt_pack_context context;
  // Stride 0 means tightly packed rows. The one pixel of padding keeps filtering from picking up a
  // neighbouring glyph.
  stbtt_PackBegin(&context, myPixels.data(), myWidth, myHeight, 0, 1, nullptr);
  // Has to come before packing. Glyphs are rasterised at twice the size both ways and take about
  // four times the area, while their offsets and advances stay in 64-pixel units.
  stbtt_PackSetOversampling(&context, 2, 2);
  const bool packedAll = stbtt_PackFontRanges(&context, ttf.data(), 0, ranges, 2) != 0;
  // Ends the packing before the result is looked at, so its working memory is freed on failure
  // too.
  stbtt_PackEnd(&context);
  if (!packedAll) {
    Log::Error("Font: glyphs of " + path + " do not fit the atlas");
    return false;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixelHeight);
  myAscent = static_cast<float>(ascent) * scale;
  // descent is negative below the baseline, so subtracting it adds. With ascent 1900, descent -500
  // and gap 0, scale is 64 / 2400 and the line height comes to 64.
  myLineHeight = static_cast<float>(ascent - descent + gap) * scale;
  myGlyphs.clear();
  for (int i = 0; i < kAsciiCount + kLatinCount; ++i) {
    stbtt_aligned_quad quad;
    // The pen starts at zero for each glyph, so the quad's corners are offsets from the pen and x
    // ends up as the advance.
    float x = 0.0f, y = 0.0f;
    stbtt_GetPackedQuad(packed, myWidth, myHeight, i, &x, &y, &quad, 0);
    const glm::vec2 atlasSize(static_cast<float>(myWidth), static_cast<float>(myHeight));
    // Undoes the packing order: 33 gives 65 ('A'), 95 gives 160.
    const int codepoint = i < kAsciiCount ? kAsciiFirst + i : kLatinFirst + i - kAsciiCount;
    const bool visible = stbtt_IsGlyphEmpty(&info, stbtt_FindGlyphIndex(&info, codepoint)) == 0;
    myGlyphs.push_back({glm::vec2(quad.s0, quad.t0) * atlasSize,
                        glm::vec2(quad.s1, quad.t1) * atlasSize,
                        {quad.x0, quad.y0},
                        {quad.x1, quad.y1},
                        x,
                        visible});
  }
  return true;
}

float FontAtlas::LineHeight(float pixelSize) const { return myLineHeight * pixelSize / kBakePixelHeight; }

glm::vec2 FontAtlas::Measure(std::string_view text, float pixelSize) const {
  if (!IsLoaded()) {
    return glm::vec2(0.0f);
  }
  const float scale = pixelSize / kBakePixelHeight;
  float widest = 0.0f;
  int lines = 0;
  std::size_t start = 0;
  // `<=` lets an empty last line count: "a\n" measures two lines and an empty text one.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    widest = std::max(widest, LineWidth(text.substr(start, end - start), scale));
    ++lines;
    start = end + 1;
  }
  return {widest, LineHeight(pixelSize) * static_cast<float>(lines)};
}

void FontAtlas::Layout(std::string_view text, glm::vec2 position, float pixelSize, TextAlign align,
                       std::vector<GlyphQuad>& out) const {
  if (!IsLoaded()) {
    return;
  }
  const float scale = pixelSize / kBakePixelHeight;
  const float alignFactor = align == TextAlign::Left ? 0.0f : (align == TextAlign::Center ? 0.5f : 1.0f);
  // position.y is the top of the first line and y grows upwards, so the baseline lies one ascent
  // below it.
  float baseline = position.y - myAscent * scale;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    LayoutLine(line, {position.x - LineWidth(line, scale) * alignFactor, baseline}, scale, out);
    baseline -= LineHeight(pixelSize);
    start = end + 1;
  }
}

// index must be below text.size(). The lead byte is consumed whatever follows, so loops over a
// text always move on.
char32_t FontAtlas::NextCodepoint(std::string_view text, std::size_t& index) {
  const auto lead = static_cast<unsigned char>(text[index++]);
  if (lead < 0x80) {
    return lead;
  }
  // Continuation bytes still to come; -1 marks a stray continuation byte in the lead position.
  const int extra = lead >= 0xF0 ? 3 : (lead >= 0xE0 ? 2 : (lead >= 0xC0 ? 1 : -1));
  if (extra < 0 || index + static_cast<std::size_t>(extra) > text.size()) {
    return U'?';
  }
  // Keeps the lead's payload bits: five, four or three for one, two or three extra bytes. For 0xC3
  // 0xA9 that is 3, then 3 << 6 | 0x29 = 233, an e with an acute accent.
  char32_t codepoint = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(text[index]);
    // The byte that breaks the sequence is not consumed: 0xC3 followed by 'A' reads as '?' and
    // then 'A'.
    if ((next & 0xC0) != 0x80) {
      return U'?';
    }
    codepoint = (codepoint << 6) | (next & 0x3F);
    ++index;
  }
  return codepoint;
}

// Needs a loaded atlas, which Measure and Layout check first; it then never returns null. Code
// point 233 lands at 95 + 233 - 160 = 168, and one outside both ranges gets the '?' glyph.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  if (codepoint >= kAsciiFirst && codepoint < kAsciiFirst + kAsciiCount) {
    return &myGlyphs[codepoint - kAsciiFirst];
  }
  if (codepoint >= kLatinFirst && codepoint < kLatinFirst + kLatinCount) {
    return &myGlyphs[kAsciiCount + codepoint - kLatinFirst];
  }
  return &myGlyphs[U'?' - kAsciiFirst];
}

// Sums the same scaled advances by which LayoutLine moves its pen, so aligned lines end where they
// were measured to.
float FontAtlas::LineWidth(std::string_view line, float scale) const {
  float width = 0.0f;
  for (std::size_t index = 0; index < line.size();) {
    width += Find(NextCodepoint(line, index))->advance * scale;
  }
  return width;
}

void FontAtlas::LayoutLine(std::string_view line, glm::vec2 pen, float scale, std::vector<GlyphQuad>& out) const {
  const glm::vec2 atlasSize(static_cast<float>(myWidth), static_cast<float>(myHeight));
  for (std::size_t index = 0; index < line.size();) {
    const Glyph& glyph = *Find(NextCodepoint(line, index));
    // With pen.y 100, scale 0.5 and baked y offsets from -40 to 8, the quad spans y 96 to 120. Its
    // lower edge takes the larger atlas y, since atlas rows run downwards as well.
    if (glyph.visible) {
      // Baked offsets grow downwards; the screen grows upwards.
      out.push_back({{pen.x + glyph.offsetMin.x * scale, pen.y - glyph.offsetMax.y * scale},
                     {pen.x + glyph.offsetMax.x * scale, pen.y - glyph.offsetMin.y * scale},
                     {glyph.atlasMin.x / atlasSize.x, glyph.atlasMax.y / atlasSize.y},
                     {glyph.atlasMax.x / atlasSize.x, glyph.atlasMin.y / atlasSize.y}});
    }
    pen.x += glyph.advance * scale;
  }
}

}  // namespace platform
