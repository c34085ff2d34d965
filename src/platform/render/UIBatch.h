#pragma once
// Collects a frame's UI quads and text as one vertex list, so the whole UI pass is a single draw in order.
#include <string_view>
#include <vector>

#include "platform/render/FontAtlas.h"
#include "platform/render/RenderTypes.h"

namespace platform {

struct UIVertex {
  glm::vec2 position;  // screen pixels
  glm::vec2 uv;        // 0..1 across the quad, or atlas coordinates for glyphs
  glm::vec4 colour;
  glm::vec4 shape;  // kind, corner radius, fill kind, fill amount
  glm::vec2 size;   // quad size in pixels, for distances in pixels
};

class UIBatch {
 public:
  // Shape kind the shader reads as "sample the font atlas"; it follows the UIShape kinds.
  static constexpr float kGlyphKind = 8.0f;

  explicit UIBatch(const FontAtlas& font) : myFont(font) {}

  void Clear();
  void AddQuad(const UIQuad& quad);
  void AddText(std::string_view text, glm::vec2 position, float pixelSize, const glm::vec4& colour, TextAlign align);

  const std::vector<UIVertex>& Vertices() const { return myVertices; }

 private:
  void AddRect(const GlyphQuad& corners, const glm::vec4& colour, const glm::vec4& shape, float rotation);

  const FontAtlas& myFont;
  std::vector<UIVertex> myVertices;
  std::vector<GlyphQuad> myGlyphs;
};

}  // namespace platform
