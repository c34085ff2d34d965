#pragma once
// Plain values the game hands to a render device each frame.
//
// Screen convention used everywhere in the render layer: pixels of the drawable, origin at the
// bottom-left corner of the viewport, y pointing up (the GL convention, and the game's screen
// positions). The input layer turns SDL's top-left point coordinates into this before anyone
// converts a pointer to the world.
#include <array>
#include <string_view>
#include <glm/glm.hpp>

namespace platform {

using MeshId = int;

// Built-in meshes; their ids are these values. Sizes: box 1 m cube, sphere 1 m across,
// capsule and cylinder 1 m across and 2 m tall, plane 10 × 10 m facing +y, quad 1 × 1 m facing −z.
enum class PrimitiveMesh : MeshId { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Plane = 4, Quad = 5 };
inline constexpr int kPrimitiveMeshCount = 6;

constexpr MeshId ToMeshId(PrimitiveMesh mesh) { return static_cast<MeshId>(mesh); }

struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// A rectangle in screen pixels: x, y of its lower-left corner.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Shape kinds of a UI quad, drawn with signed distances in the UI shader (the numbers are shared with it).
enum class UIShape { Plain = 0, RoundedPanel = 1, Circle = 2, Coin = 3, Rocket = 4, Star = 5, Skull = 6, Hand = 7, Stone = 9 };

// Horizontal fills from the left edge; radial fills clockwise from the top.
enum class UIFill { None = 0, Horizontal = 1, Radial = 2 };
constexpr auto EnumNames(UIFill) { return std::to_array<std::string_view>({"None", "Horizontal", "Radial"}); }

struct UIQuad {
  ScreenRect rect;
  glm::vec4 colour{1.0f};
  UIShape shape = UIShape::Plain;
  float cornerRadius = 0.0f;  // pixels, for RoundedPanel
  UIFill fill = UIFill::None;
  float fillAmount = 1.0f;
  float rotation = 0.0f;  // radians, counter-clockwise about the rectangle's centre
};

// Which point of a text line its position names: the left end, the middle or the right end.
enum class TextAlign { Left, Center, Right };

struct Particle {
  glm::vec3 position{0.0f};
  float size = 1.0f;
  glm::vec4 colour{1.0f};
};

// What one frame submitted and cost; a device keeps the last finished frame.
struct FrameStats {
  int drawCalls = 0;
  int meshInstances = 0;
  int lines = 0;
  int particles = 0;
  int shadows = 0;
  int uiQuads = 0;
  int texts = 0;
};

}  // namespace platform
