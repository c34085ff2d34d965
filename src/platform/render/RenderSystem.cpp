/*
 * Turns the lists of enabled components into one finished frame on the render device. Components
 * and screen passes register in static lists that outlive any one system, and Render walks those
 * lists anew each frame, so a system holds no scene state of its own beyond debug and screenshot
 * requests. Camera, light, fog and overlay values are sent again every frame, with fallbacks when
 * the scene has none. Sizing comes before drawing, and a pending screenshot is read between the
 * end of the frame and the buffer swap.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorVector.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Window.h"

namespace platform {
namespace {

// Without a camera only the screen passes draw (a splash screen): over black.
const glm::vec4 kNoCameraClear(0.0f, 0.0f, 0.0f, 1.0f);
// A scene without a light is lit from the upper left front, so every face stays readable.
const glm::vec3 kDefaultLightDirection = glm::normalize(glm::vec3(0.4f, -1.0f, 0.6f));
const glm::vec3 kDefaultLightColour(0.8f);
const glm::vec3 kDefaultAmbient(0.35f);
const glm::vec4 kDebugLineColour(0.2f, 1.0f, 0.3f, 1.0f);
constexpr float kDebugLineWidth = 0.03f;

}  // namespace

RenderSystem::RenderSystem(RenderDevice& device, Window* window) : myDevice(device), myWindow(window) {
  // The system built last becomes the instance.
  ourInstance = this;
}

RenderSystem::~RenderSystem() {
  // The check keeps a newer system registered when an older one is destroyed after it.
  if (ourInstance == this) ourInstance = nullptr;
}

// Each list is a function-local static, built on its first call, so a component can register
// however early it is enabled, with no dependence on initialisation order between source files.
EnabledList<Camera>& RenderSystem::Cameras() {
  static EnabledList<Camera> list;
  return list;
}
EnabledList<MeshRenderer>& RenderSystem::MeshRenderers() {
  static EnabledList<MeshRenderer> list;
  return list;
}
EnabledList<LineRenderer>& RenderSystem::LineRenderers() {
  static EnabledList<LineRenderer> list;
  return list;
}
EnabledList<ParticleSystem>& RenderSystem::ParticleSystems() {
  static EnabledList<ParticleSystem> list;
  return list;
}
EnabledList<TextMesh>& RenderSystem::TextMeshes() {
  static EnabledList<TextMesh> list;
  return list;
}
EnabledList<Light>& RenderSystem::Lights() {
  static EnabledList<Light> list;
  return list;
}
EnabledList<RenderSettings>& RenderSystem::Settings() {
  static EnabledList<RenderSettings> list;
  return list;
}
EnabledList<ScreenOverlay>& RenderSystem::Overlays() {
  static EnabledList<ScreenOverlay> list;
  return list;
}
std::vector<ScreenPass*>& RenderSystem::ScreenPasses() {
  static std::vector<ScreenPass*> passes;
  return passes;
}

void RenderSystem::AddScreenPass(ScreenPass* pass) {
  std::vector<ScreenPass*>& passes = ScreenPasses();
  // Joining twice keeps the first place, so a pass draws once per frame.
  if (std::find(passes.begin(), passes.end(), pass) == passes.end()) passes.push_back(pass);
}

void RenderSystem::RemoveScreenPass(ScreenPass* pass) { std::erase(ScreenPasses(), pass); }

void RenderSystem::RequestScreenshot(std::string path) {
  // One request is held at a time: a second one before the next frame replaces the first path. An
  // empty path means nothing is pending.
  myScreenshotPath = std::move(path);
  myScreenshotWritten = false;
}

void RenderSystem::Render() {
  // Must come first, since the viewport below is taken from the screen size.
  UpdateScreenSize();
  const Camera* camera = Camera::Main();
  myDevice.BeginFrame(camera ? ColorVector::Rgba(camera->backgroundColor) : kNoCameraClear,
                      {0, 0, Screen::width, Screen::height});
  if (camera) DrawWorld(*camera);
  DrawScreenPasses();
  DrawOverlay();
  myDevice.EndFrame();
  // The pixels have to be read before the swap, after which the back buffer's contents are
  // undefined.
  WriteScreenshot();
  if (myWindow) myWindow->SwapBuffers();
}

void RenderSystem::UpdateScreenSize() {
  // Without an open window the screen keeps the size it already has.
  if (!myWindow || !myWindow->IsOpen()) return;
  const glm::ivec2 drawable = myWindow->DrawableSize();
  if (drawable.x != Screen::width || drawable.y != Screen::height) Screen::SetSize(drawable.x, drawable.y);
}

void RenderSystem::DrawWorld(const Camera& camera) {
  myDevice.SetCamera(camera.ViewMatrix(), camera.ProjectionMatrix(), camera.GetTransform().Position());
  ApplyLight();
  ApplyFog();
  const RenderSettings* settings = RenderSettings::Current();
  const float groundHeight = settings ? settings->groundHeight : 0.0f;
  for (MeshRenderer* renderer : MeshRenderers().Items()) renderer->Draw(myDevice, groundHeight);
  for (LineRenderer* line : LineRenderers().Items()) line->Draw(myDevice);
  for (ParticleSystem* system : ParticleSystems().Items()) system->Draw(myDevice);
  for (const TextMesh* text : TextMeshes().Items()) text->Draw(myDevice);
  DrawDebugLines();
}

void RenderSystem::ApplyLight() {
  if (const Light* light = Light::Current()) {
    myDevice.SetLight(light->Direction(), ColorVector::Rgb(light->color), ColorVector::Rgb(light->ambient));
    return;
  }
  const RenderSettings* settings = RenderSettings::Current();
  myDevice.SetLight(kDefaultLightDirection, kDefaultLightColour,
                    settings ? ColorVector::Rgb(settings->ambient) : kDefaultAmbient);
}

void RenderSystem::ApplyFog() {
  const RenderSettings* settings = RenderSettings::Current();
  if (!settings) {
    // Sent even without settings, so that fog from an earlier scene does not linger in the device.
    myDevice.SetFog(false, glm::vec3(0.0f), 0.0f, 1.0f);
    return;
  }
  myDevice.SetFog(settings->fog, ColorVector::Rgb(settings->fogColor), settings->fogStart, settings->fogEnd);
}

void RenderSystem::DrawDebugLines() {
  if (!myDebugDraw || !myDebugLinesProvider) return;
  // Emptied but not freed, so the storage is reused from frame to frame.
  myDebugSegments.clear();
  myDebugLinesProvider(myDebugSegments);
  const std::span<const glm::vec3> segments(myDebugSegments);
  // Each pair is its own line, so segments are not joined up. With five points, (0, 1) and (2, 3)
  // are drawn and the unpaired fifth is skipped.
  for (std::size_t i = 0; i + 1 < segments.size(); i += 2) {
    myDevice.DrawLines(segments.subspan(i, 2), kDebugLineWidth, kDebugLineColour);
  }
}

// A pass may change its order after it joined (a canvas whose sorting order is set once it is enabled), so the
// list is put in order every frame. Insertion sort: stable, so equal orders keep their joining order, and the
// list is nearly always sorted already.
void RenderSystem::SortScreenPasses() {
  std::vector<ScreenPass*>& passes = ScreenPasses();
  for (std::size_t i = 1; i < passes.size(); ++i) {
    ScreenPass* pass = passes[i];
    const int order = pass->ScreenOrder();
    std::size_t slot = i;
    // Orders 0, 5, 2: at i = 2 the 5 moves up one slot, 0 stays, and 2 lands between them. The
    // strict comparison is what leaves equal orders in place.
    for (; slot > 0 && passes[slot - 1]->ScreenOrder() > order; --slot) passes[slot] = passes[slot - 1];
    passes[slot] = pass;
  }
}

void RenderSystem::DrawScreenPasses() {
  SortScreenPasses();
  // By index: a pass may enable or disable another while it draws.
  const std::vector<ScreenPass*>& passes = ScreenPasses();
  // The size is read again each turn, so a pass that joins during the loop still draws this frame,
  // last whatever its order; the next frame's sort places it.
  for (std::size_t i = 0; i < passes.size(); ++i) passes[i]->DrawScreen(myDevice);
}

void RenderSystem::DrawOverlay() {
  const ScreenOverlay* overlay = ScreenOverlay::Current();
  // Alpha 0 clears an overlay left from the previous frame.
  myDevice.SetOverlay(overlay ? ColorVector::Rgba(overlay->color) : glm::vec4(0.0f));
}

void RenderSystem::WriteScreenshot() {
  if (myScreenshotPath.empty()) return;
  int width = 0;
  int height = 0;
  if (!myDevice.ReadPixels(myPixels, width, height)) {
    Log::Error("Render: no pixels to read for the screenshot " + myScreenshotPath);
  } else {
    myScreenshotWritten = Screenshot::WritePng(myScreenshotPath, myPixels, width, height);
  }
  // Cleared after a failure too, so a request is tried once and not repeated every frame; the
  // written flag then stays false.
  myScreenshotPath.clear();
}

}  // namespace platform
