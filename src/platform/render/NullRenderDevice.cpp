/*
 * Stands in for a drawing device by tallying what a frame submits. BeginFrame zeroes the running
 * counters, the draw calls raise them, and EndFrame copies them to the stats that readers see, so
 * a half-built frame does not show. The font is loaded for measuring alone.
 */
#include "platform/render/NullRenderDevice.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"

namespace platform {

NullRenderDevice::NullRenderDevice(const std::string& fontPath) { myFont.Load(fontPath); }

// Ids carry on after the built-in meshes, and the vertex data is dropped because DrawMesh checks
// nothing but the id range.
MeshId NullRenderDevice::CreateMesh(const MeshData&) { return myMeshCount++; }

void NullRenderDevice::BeginFrame(const glm::vec4&, const Viewport& viewport) {
  curViewport = viewport;
  curStats = {};
}

void NullRenderDevice::SetCamera(const glm::mat4&, const glm::mat4&, const glm::vec3&) {}

void NullRenderDevice::SetLight(const glm::vec3&, const glm::vec3&, const glm::vec3&) {}

void NullRenderDevice::SetFog(bool, const glm::vec3&, float, float) {}

void NullRenderDevice::DrawMesh(MeshId mesh, const glm::mat4&, const glm::vec4&) {
  // Same check as on screen, so a bad id shows up in headless runs too.
  if (mesh < 0 || mesh >= myMeshCount) {
    Log::ErrorOnce("Render: no mesh with id " + std::to_string(mesh));
    return;
  }
  ++curStats.meshInstances;
}

void NullRenderDevice::DrawLines(std::span<const glm::vec3>, float, const glm::vec4&) { ++curStats.lines; }

void NullRenderDevice::DrawParticles(std::span<const Particle> particles) {
  // Counts particles rather than calls: spans of 30 and 20 add 50.
  curStats.particles += static_cast<int>(particles.size());
}

void NullRenderDevice::DrawShadow(const glm::vec3&, float, float) { ++curStats.shadows; }

void NullRenderDevice::DrawUIQuad(const UIQuad&) { ++curStats.uiQuads; }

void NullRenderDevice::DrawText(std::string_view, glm::vec2, float, const glm::vec4&, TextAlign) { ++curStats.texts; }

void NullRenderDevice::DrawWorldText(std::string_view, const glm::mat4&, glm::vec2, float, const glm::vec4&,
                                     TextAlign) {
  ++curStats.texts;
}

glm::vec2 NullRenderDevice::MeasureText(std::string_view text, float pixelSize) const {
  return myFont.Measure(text, pixelSize);
}

void NullRenderDevice::SetOverlay(const glm::vec4&) {}

void NullRenderDevice::EndFrame() {
  lastStats = curStats;
  ++myFramesEnded;
}

bool NullRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = curViewport.width;
  height = curViewport.height;
  // Negative sizes become 0 before the cast, which would otherwise turn them into huge counts. A 4
  // by 2 viewport gives 32 bytes; an empty one gives no bytes and returns false.
  rgba.assign(static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4, 0);
  return width > 0 && height > 0;
}

}  // namespace platform
