/*
 * Stands in for a real renderer by copying chosen draw calls into public lists and ignoring the
 * other calls. BeginFrame empties the lists and the draw calls refill them, so a test reads them
 * after a frame and before the next one begins. Spans and string views are copied into owning
 * containers, because the caller's data may be gone by the time the lists are read.
 */
#pragma once
// A render device that keeps what the last frame submitted, for checks of colours and particle positions.
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace render_test {

class CapturingRenderDevice final : public platform::RenderDevice {
 public:
  struct WorldTextCall {
    std::string text;
    glm::mat4 model;
    glm::vec2 position;
    float size;
    platform::TextAlign align;
  };
  struct MeshCall {
    platform::MeshId mesh;
    glm::mat4 model;
    glm::vec4 colour;
  };

  // Every created mesh gets this same id, so recorded calls cannot tell one created mesh from
  // another.
  platform::MeshId CreateMesh(const platform::MeshData&) override { return platform::kPrimitiveMeshCount; }
  // Clearing happens here and not in EndFrame, so the results stay readable once the frame is
  // over.
  void BeginFrame(const glm::vec4&, const platform::Viewport&) override {
    meshes.clear();
    lines.clear();
    particles.clear();
    shadows.clear();
    worldTexts.clear();
  }
  void SetCamera(const glm::mat4&, const glm::mat4&, const glm::vec3&) override {}
  void SetLight(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
  void SetFog(bool, const glm::vec3&, float, float) override {}
  void DrawMesh(platform::MeshId mesh, const glm::mat4& model, const glm::vec4& colour) override {
    meshes.push_back({mesh, model, colour});
  }
  // Each call becomes an entry of its own, so separate lines stay apart; width and colour are
  // dropped.
  void DrawLines(std::span<const glm::vec3> points, float, const glm::vec4&) override {
    lines.emplace_back(points.begin(), points.end());
  }
  // Batches from several calls run together into one list in drawing order, so where one call
  // ended is not kept.
  void DrawParticles(std::span<const platform::Particle> drawn) override {
    particles.insert(particles.end(), drawn.begin(), drawn.end());
  }
  // Only the ground point is kept; the two numbers after it are dropped.
  void DrawShadow(const glm::vec3& groundPoint, float, float) override { shadows.push_back(groundPoint); }
  void DrawUIQuad(const platform::UIQuad&) override {}
  void DrawText(std::string_view, glm::vec2, float, const glm::vec4&, platform::TextAlign) override {}
  void DrawWorldText(std::string_view text, const glm::mat4& model, glm::vec2 position, float size,
                     const glm::vec4&, platform::TextAlign align) override {
    worldTexts.push_back({std::string(text), model, position, size, align});
  }
  // One size per line, so an anchored text's height is known.
  glm::vec2 MeasureText(std::string_view, float size) const override { return {0.0f, size}; }
  void SetOverlay(const glm::vec4&) override {}
  void EndFrame() override {}
  // There is no image to read, so it reports failure and leaves the output arguments as they were.
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  const platform::FrameStats& LastFrameStats() const override { return myStats; }

  std::vector<MeshCall> meshes;
  std::vector<std::vector<glm::vec3>> lines;
  std::vector<platform::Particle> particles;
  std::vector<glm::vec3> shadows;
  std::vector<WorldTextCall> worldTexts;

 private:
  // No call writes to this, so LastFrameStats returns the initial values however much was drawn.
  platform::FrameStats myStats;
};

}  // namespace render_test
