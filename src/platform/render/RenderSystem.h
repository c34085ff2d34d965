#pragma once
// Draws the loaded scenes each frame through one render device: the main camera's view of every enabled
// renderer, lines, particles, blob shadows and world texts, then the screen passes in ScreenOrder, then the overlay.
//
// The registration lists are static: components enabled before the system exists, or in runs without one
// (logic tests), are still known, so Camera::Main() and the scene's settings work everywhere.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/EnabledList.h"

namespace platform {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderDevice;
class RenderSettings;
class ScreenOverlay;
class ScreenPass;
class TextMesh;
class Window;

class RenderSystem : public EngineSystem {
 public:
  using DebugLinesProvider = std::function<void(std::vector<glm::vec3>& segments)>;

  // A window, when given, sets the screen size from its drawable and is swapped after each frame.
  explicit RenderSystem(RenderDevice& device, Window* window = nullptr);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Null when the run has no render system.
  static RenderSystem* Instance() { return ourInstance; }
  RenderDevice& Device() { return myDevice; }

  void Render() override;

  // The next finished frame is written to `path` as a PNG (the result is logged).
  void RequestScreenshot(std::string path);
  bool ScreenshotPending() const { return !myScreenshotPath.empty(); }
  // Whether the last screenshot asked for is on disk whole.
  bool ScreenshotWritten() const { return myScreenshotWritten; }

  // Pairs of world points, drawn as thin lines while debug drawing is on (collider wireframes).
  void SetDebugLinesProvider(DebugLinesProvider provider) { myDebugLinesProvider = std::move(provider); }
  void SetDebugDraw(bool on) { myDebugDraw = on; }
  bool DebugDraw() const { return myDebugDraw; }

  // Screen canvases join from OnEnable and leave from OnDisable. They draw in ascending ScreenOrder as it is
  // at the frame's draw, so an order may change while a pass is in; passes of equal order draw in joining order.
  static void AddScreenPass(ScreenPass* pass);
  static void RemoveScreenPass(ScreenPass* pass);

  static EnabledList<Camera>& Cameras();
  static EnabledList<MeshRenderer>& MeshRenderers();
  static EnabledList<LineRenderer>& LineRenderers();
  static EnabledList<ParticleSystem>& ParticleSystems();
  static EnabledList<TextMesh>& TextMeshes();
  static EnabledList<Light>& Lights();
  static EnabledList<RenderSettings>& Settings();
  static EnabledList<ScreenOverlay>& Overlays();

 private:
  void UpdateScreenSize();
  void DrawWorld(const Camera& camera);
  void ApplyLight();
  void ApplyFog();
  void DrawDebugLines();
  static void SortScreenPasses();
  void DrawScreenPasses();
  void DrawOverlay();
  void WriteScreenshot();

  static std::vector<ScreenPass*>& ScreenPasses();

  static inline RenderSystem* ourInstance = nullptr;
  RenderDevice& myDevice;
  Window* myWindow;
  std::string myScreenshotPath;
  bool myScreenshotWritten = false;
  std::vector<std::uint8_t> myPixels;
  DebugLinesProvider myDebugLinesProvider;
  std::vector<glm::vec3> myDebugSegments;
  bool myDebugDraw = false;
};

}  // namespace platform
