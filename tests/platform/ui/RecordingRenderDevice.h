/*
 * Implements the render device interface without drawing, storing screen quads and texts in
 * submission order while world drawing is discarded. BeginFrame empties both lists, so they
 * describe the latest frame and stay readable after it ends.
 */
#pragma once
// A render device that keeps the screen layer's submissions of a frame, for tests to read.
#include <string>
#include <vector>

#include "platform/render/RenderDevice.h"

namespace ui_tests {

class RecordingRenderDevice final : public platform::RenderDevice {
 public:
  struct TextCall {
    // An owned copy, because the string_view passed to DrawText may not outlive the call.
    std::string text;
    glm::vec2 position;
    float pixelSize;
    glm::vec4 colour;
    platform::TextAlign align;
  };

  // Every mesh gets the same id, which is harmless here because DrawMesh ignores it.
  platform::MeshId CreateMesh(const platform::MeshData&) override { return platform::kPrimitiveMeshCount; }
  void BeginFrame(const glm::vec4&, const platform::Viewport&) override { Clear(); }
  void SetCamera(const glm::mat4&, const glm::mat4&, const glm::vec3&) override {}
  void SetLight(const glm::vec3&, const glm::vec3&, const glm::vec3&) override {}
  void SetFog(bool, const glm::vec3&, float, float) override {}
  void DrawMesh(platform::MeshId, const glm::mat4&, const glm::vec4&) override {}
  void DrawLines(std::span<const glm::vec3>, float, const glm::vec4&) override {}
  void DrawParticles(std::span<const platform::Particle>) override {}
  void DrawShadow(const glm::vec3&, float, float) override {}
  void DrawUIQuad(const platform::UIQuad& quad) override { quads.push_back(quad); }
  void DrawText(std::string_view text, glm::vec2 position, float pixelSize, const glm::vec4& colour,
                platform::TextAlign align) override {
    texts.push_back({std::string(text), position, pixelSize, colour, align});
  }
  void DrawWorldText(std::string_view, const glm::mat4&, glm::vec2, float, const glm::vec4&,
                     platform::TextAlign) override {}
  // A fixed-width font: half the size per character, one size per line.
  glm::vec2 MeasureText(std::string_view text, float pixelSize) const override {
    // "Hi" at 60 pixels measures 0.5 × 60 × 2 = 60 wide and 60 high. The length is in bytes, so a
    // character encoded in two bytes counts twice, and line breaks do not add height.
    return {0.5f * pixelSize * static_cast<float>(text.size()), pixelSize};
  }
  void SetOverlay(const glm::vec4&) override {}
  void EndFrame() override {}
  // Reports that no pixels are available and leaves the output arguments untouched.
  bool ReadPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  const platform::FrameStats& LastFrameStats() const override { return myStats; }

  void Clear() {
    quads.clear();
    texts.clear();
  }

  std::vector<platform::UIQuad> quads;
  std::vector<TextCall> texts;

 private:
  // Never updated, so callers of LastFrameStats read the default values.
  platform::FrameStats myStats;
};

}  // namespace ui_tests
