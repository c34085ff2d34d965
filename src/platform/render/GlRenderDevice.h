#pragma once
// The render device for screens: GL ES 3.0 or desktop GL 3.3 core through one code path.
// Meshes are instanced per mesh, lines and particles are one draw each, the UI pass is one draw.
// At most GlFrameFences::kFramesInFlight frames are queued in the driver: BeginFrame waits for the oldest.
#include <memory>
#include <string>

#include "platform/render/BillboardBatch.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlFrameFences.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlStreamBuffer.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/UIBatch.h"

namespace platform {

class GlRenderDevice final : public RenderDevice {
 public:
  // Needs a current GL context. Null when entry points, shaders or the font are missing (logged).
  static std::unique_ptr<GlRenderDevice> Create(GlFunctions::ProcLoader loader, GlApi api,
                                                const std::string& fontPath = FontAtlas::kDefaultPath);
  // Release it while its context is still current, before the window closes.
  ~GlRenderDevice() override;
  GlRenderDevice(const GlRenderDevice&) = delete;
  GlRenderDevice& operator=(const GlRenderDevice&) = delete;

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
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  const FrameStats& LastFrameStats() const override { return lastStats; }
  // Waits until everything submitted is drawn: a benchmark's frame then holds the GPU's work too.
  void Finish() { myGl.Finish(); }
  int FramesInFlight() const { return myFences.InFlight(); }

 private:
  struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
  };
  struct Instance {
    glm::mat4 model;
    glm::vec4 colour;
  };

  GlRenderDevice() = default;
  bool Initialise(GlFunctions::ProcLoader loader, GlApi api, const std::string& fontPath);
  bool BuildPrograms(GlApi api);
  void CreateAtlasTexture();
  GLuint CreateVertexArray(const GlStreamBuffer& buffer, std::initializer_list<int> floatsPerAttribute);
  void SetSceneUniforms(const GlProgram& program) const;
  void DrawMeshes();
  void DrawBillboards(const BillboardBatch& batch, float round);
  void DrawWorldTexts();
  void DrawUI();

  GlFunctions myGl;
  GlProgram myMeshProgram;
  GlProgram myBillboardProgram;
  GlProgram myWorldTextProgram;
  GlProgram myUIProgram;
  GlStreamBuffer myInstanceBuffer;
  GlStreamBuffer myBillboardBuffer;
  GlStreamBuffer myUIBuffer;
  GlFrameFences myFences;
  GLuint myBillboardVertexArray = 0;
  GLuint myUIVertexArray = 0;
  GLuint myAtlasTexture = 0;

  std::vector<GpuMesh> myMeshes;
  std::vector<std::vector<Instance>> myQueues;  // one per mesh, so a frame draws each mesh once
  std::vector<Instance> myInstanceStaging;
  FontAtlas myFont;
  UIBatch myUI{myFont};
  BillboardBatch myLines;
  BillboardBatch myParticles;
  BillboardBatch myShadows;
  BillboardBatch myWorldTexts;
  std::vector<GlyphQuad> myWorldGlyphs;

  Viewport curViewport;
  glm::mat4 curView{1.0f};
  glm::mat4 curViewProjection{1.0f};
  glm::vec3 curCameraPosition{0.0f};
  glm::vec3 curLightDirection{0.0f, -1.0f, 0.0f};
  glm::vec3 curLightColour{1.0f};
  glm::vec3 curAmbient{0.3f};
  glm::vec3 curFog{0.0f};  // enabled, start, end
  glm::vec3 curFogColour{0.0f};
  glm::vec4 curOverlay{0.0f};
  FrameStats curStats;
  FrameStats lastStats;
};

}  // namespace platform
