#pragma once
// The frame interface every renderer of the game draws through: a GL device for screens, a null one headless.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/RenderTypes.h"

namespace platform {

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;

  // Extra meshes beside the built-in ones; returns their id.
  virtual MeshId CreateMesh(const MeshData& mesh) = 0;

  virtual void BeginFrame(const glm::vec4& clearColour, const Viewport& viewport) = 0;
  // View and projection follow CameraMath (left-handed world, the camera looks along its +z).
  virtual void SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& position) = 0;
  // direction is where the light travels to.
  virtual void SetLight(const glm::vec3& direction, const glm::vec3& colour, const glm::vec3& ambient) = 0;
  virtual void SetFog(bool enabled, const glm::vec3& colour, float start, float end) = 0;

  // Meshes with colour.a below 1 blend over what is behind them but are not sorted.
  virtual void DrawMesh(MeshId mesh, const glm::mat4& model, const glm::vec4& colour) = 0;
  virtual void DrawLines(std::span<const glm::vec3> points, float width, const glm::vec4& colour) = 0;
  virtual void DrawParticles(std::span<const Particle> particles) = 0;
  // A soft dark disc lying on the ground under a caster; the caller finds the ground point.
  virtual void DrawShadow(const glm::vec3& groundPoint, float radius, float darkness) = 0;

  // UI in screen pixels, drawn after the world in submission order.
  virtual void DrawUIQuad(const UIQuad& quad) = 0;
  // position.y is the top of the first line; '\n' starts a new line.
  virtual void DrawText(std::string_view text, glm::vec2 position, float pixelSize, const glm::vec4& colour,
                        TextAlign align) = 0;
  // A text in the world: laid out like DrawText in the model's local xy plane (units of `size`, y up), then placed
  // by `model`; drawn with the world, depth-tested, after the particles.
  virtual void DrawWorldText(std::string_view text, const glm::mat4& model, glm::vec2 position, float size,
                             const glm::vec4& colour, TextAlign align) = 0;
  // Width of the widest line and height of all lines, in pixels.
  virtual glm::vec2 MeasureText(std::string_view text, float pixelSize) const = 0;
  // Covers the whole viewport after everything else this frame (a flash); alpha 0 draws nothing.
  virtual void SetOverlay(const glm::vec4& colour) = 0;

  virtual void EndFrame() = 0;

  // The finished frame as RGBA rows, bottom row first; call before the window swaps.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
  virtual const FrameStats& LastFrameStats() const = 0;
};

}  // namespace platform
