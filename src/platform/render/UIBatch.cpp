/*
 * Turns quads and glyphs into one list of triangles, kept in the order they were added so that
 * later ones draw on top. Both go through AddRect and differ only in the shape values that the UI
 * shader reads.
 */
#include "platform/render/UIBatch.h"

#include <cmath>

namespace platform {

// The fragment shader tests for the glyph kind as a literal 8, so a change here must be made there
// too.
static_assert(static_cast<int>(UIShape::Hand) + 1 == static_cast<int>(UIBatch::kGlyphKind));

void UIBatch::Clear() { myVertices.clear(); }

void UIBatch::AddQuad(const UIQuad& quad) {
  const glm::vec2 min(quad.rect.x, quad.rect.y);
  const glm::vec2 max = min + glm::vec2(quad.rect.width, quad.rect.height);
  const glm::vec4 shape(static_cast<float>(quad.shape), quad.cornerRadius, static_cast<float>(quad.fill),
                        quad.fillAmount);
  AddRect({min, max, {0.0f, 0.0f}, {1.0f, 1.0f}}, quad.colour, shape, quad.rotation);
}

void UIBatch::AddText(std::string_view text, glm::vec2 position, float pixelSize, const glm::vec4& colour,
                      TextAlign align) {
  myGlyphs.clear();
  myFont.Layout(text, position, pixelSize, align, myGlyphs);
  const glm::vec4 shape(kGlyphKind, 0.0f, static_cast<float>(UIFill::None), 1.0f);
  for (const GlyphQuad& glyph : myGlyphs) {
    AddRect(glyph, colour, shape, 0.0f);
  }
}

void UIBatch::AddRect(const GlyphQuad& corners, const glm::vec4& colour, const glm::vec4& shape, float rotation) {
  const glm::vec2 size = corners.max - corners.min;
  const glm::vec2 centre = (corners.min + corners.max) * 0.5f;
  // The matrix is given by columns and turns counter-clockwise with y up: at 90 degrees (1, 0)
  // becomes (0, 1).
  const glm::mat2 turn(std::cos(rotation), std::sin(rotation), -std::sin(rotation), std::cos(rotation));
  const auto corner = [&](float u, float v) {
    return UIVertex{centre + turn * (glm::mix(corners.min, corners.max, glm::vec2(u, v)) - centre),
                    glm::mix(corners.uvMin, corners.uvMax, glm::vec2(u, v)), colour, shape, size};
  };
  const UIVertex lowLeft = corner(0, 0), lowRight = corner(1, 0), highRight = corner(1, 1), highLeft = corner(0, 1);
  // Two triangles share the diagonal from low left to high right, written out as six vertices so
  // that no index list is needed.
  for (const UIVertex& vertex : {lowLeft, lowRight, highRight, lowLeft, highRight, highLeft}) {
    myVertices.push_back(vertex);
  }
}

}  // namespace platform
