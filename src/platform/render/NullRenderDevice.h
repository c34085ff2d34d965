/*
 * Declares a device that keeps counters where a drawing one would keep graphics state. The running
 * stats belong to the frame between BeginFrame and EndFrame, while the last stats hold the frame
 * that ended before it. Mesh ids come from a plain counter, and the viewport is remembered so that
 * ReadPixels can size its image.
 */
#pragma once
// The headless render device: accepts every call, draws nothing, counts what a frame submitted.
// Text is measured with the same font as on screen, so headless layout matches.
#include "platform/render/FontAtlas.h"
#include "platform/render/RenderDevice.h"

namespace platform {

class NullRenderDevice final : public RenderDevice {
 public:
  explicit NullRenderDevice(const std::string& fontPath = FontAtlas::kDefaultPath);

  MeshId CreateMesh(const MeshData& mesh) override;
  void BeginFrame(const glm::vec4& clearColour, const Viewport& viewport) override;
  void SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& position) override;
  void SetLight(const glm::vec3& direction, const glm::vec3& colour, const glm::vec3& ambient) override;
  void SetFog(bool enabled, const glm::vec3& colour, float start, float end) override;
  void DrawMesh(MeshId mesh, const glm::mat4& model, const glm::vec4& colour) override;
  void DrawLines(std::span<const glm::vec3> points, float width, const glm::vec4& colour) override;
  void DrawParticles(std::span<const Particle> particles) override;
  void DrawShadow(const glm::vec3& groundPoint, float radius, float darkness) override;
  void DrawUIQuad(const UIQuad& quad) override;
  void DrawText(std::string_view text, glm::vec2 position, float pixelSize, const glm::vec4& colour,
                TextAlign align) override;
  void DrawWorldText(std::string_view text, const glm::mat4& model, glm::vec2 position, float size,
                     const glm::vec4& colour, TextAlign align) override;
  glm::vec2 MeasureText(std::string_view text, float pixelSize) const override;
  void SetOverlay(const glm::vec4& colour) override;
  void EndFrame() override;
  // Hands back a cleared viewport-sized image.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  // The reference is to a member that the next EndFrame overwrites, so copy the stats to compare
  // two frames.
  const FrameStats& LastFrameStats() const override { return lastStats; }

  int FramesEnded() const { return myFramesEnded; }

 private:
  FontAtlas myFont;
  // Starts past the built-in ids, so those are valid without any CreateMesh call; the valid range
  // is 0 up to, but not including, this count.
  MeshId myMeshCount = kPrimitiveMeshCount;
  Viewport curViewport;
  FrameStats curStats;
  FrameStats lastStats;
  int myFramesEnded = 0;
};

}  // namespace platform
