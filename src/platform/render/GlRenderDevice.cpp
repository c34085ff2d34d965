/*
 * Collects a frame's draw requests in CPU-side queues and batches, then turns them into GL draws
 * in one go. BeginFrame waits on the frame fences, empties the queues and clears the target; the
 * Draw calls only append; EndFrame uploads and draws meshes, lines, shadows, particles, world text
 * and the screen layer in that order. Lines and particles are shaped with the camera held at the
 * moment of their call, so SetCamera must come before them, while meshes, fog and light use
 * whatever was set last before EndFrame. Lines, shadows, particles and world text share one stream
 * buffer and one vertex array.
 */
#include "platform/render/GlRenderDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/ShaderSources.h"

namespace platform {
namespace {

// A mat4 attribute fills four consecutive locations, so the model takes 2 to 5 and the colour 6.
// Locations 0 and 1 are the position and normal set up in CreateMesh.
constexpr GLuint kInstanceModelLocation = 2;
constexpr GLuint kInstanceColourLocation = 6;
// DrawMeshes steps through the instance buffer in units of five vec4s, which holds only while
// model and colour are packed without padding.
static_assert(sizeof(glm::mat4) + sizeof(glm::vec4) == 5 * sizeof(glm::vec4));

// With a buffer bound, GL reads the pointer argument of an attribute as a byte offset into that
// buffer.
const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The next mipmap level of a one-channel image: each pixel the mean of the two-by-two block under it.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& pixels, int width, int height) {
  // Odd sizes round down and a side never drops below one pixel: 5 by 3 becomes 2 by 1.
  const int halfWidth = std::max(width / 2, 1);
  const int halfHeight = std::max(height / 2, 1);
  std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * static_cast<std::size_t>(halfHeight));
  // Clamping to the last row and column matters once a side is one pixel: x = 1 in a
  // one-pixel-wide image reads column 0 again instead of running past the row.
  const auto at = [&](int x, int y) {
    return static_cast<int>(pixels[static_cast<std::size_t>(std::min(y, height - 1)) * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(std::min(x, width - 1))]);
  };
  for (int y = 0; y < halfHeight; ++y) {
    for (int x = 0; x < halfWidth; ++x) {
      const int sum = at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) + at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1);
      // Adding 2 rounds to the nearest value: 0, 0, 255 and 255 sum to 510 and give 128, where
      // plain division would give 127.
      half[static_cast<std::size_t>(y) * static_cast<std::size_t>(halfWidth) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>((sum + 2) / 4);
    }
  }
  return half;
}

}  // namespace

// On failure the half-built device is destroyed on return, so the destructor has to cope with any
// stage Initialise can stop at.
std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(GlFunctions::ProcLoader loader, GlApi api,
                                                       const std::string& fontPath) {
  std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
  if (!device->Initialise(loader, api, fontPath)) {
    return nullptr;
  }
  return device;
}

bool GlRenderDevice::Initialise(GlFunctions::ProcLoader loader, GlApi api, const std::string& fontPath) {
  // The order matters: the programs are built through the entry points loaded first, and a failure
  // skips the steps after it.
  if (!myGl.Load(loader) || !BuildPrograms(api) || !myFont.Load(fontPath)) {
    return false;
  }
  Log::Info(std::string("GL: ") + reinterpret_cast<const char*>(myGl.GetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(myGl.GetString(GL_RENDERER)));
  myInstanceBuffer.Create(myGl, GL_ARRAY_BUFFER);
  myBillboardBuffer.Create(myGl, GL_ARRAY_BUFFER);
  myUIBuffer.Create(myGl, GL_ARRAY_BUFFER);
  myFences.Create(myGl);
  // These sizes must equal the sums of the attribute lists below, 3 + 2 + 4 and 2 + 2 + 4 + 4 + 2
  // floats, because CreateVertexArray derives its stride from those lists.
  static_assert(sizeof(BillboardVertex) == 9 * sizeof(float) && sizeof(UIVertex) == 14 * sizeof(float));
  myBillboardVertexArray = CreateVertexArray(myBillboardBuffer, {3, 2, 4});
  myUIVertexArray = CreateVertexArray(myUIBuffer, {2, 2, 4, 4, 2});
  CreateAtlasTexture();
  // The built-in shapes go in first and in enum order, so a PrimitiveMesh value doubles as its
  // MeshId; later meshes are numbered from kPrimitiveMeshCount.
  for (int mesh = 0; mesh < kPrimitiveMeshCount; ++mesh) {
    CreateMesh(MeshBuilder::Build(static_cast<PrimitiveMesh>(mesh)));
  }
  return true;
}

GlRenderDevice::~GlRenderDevice() {
  // The list is empty if Initialise failed, so no entry point is called from here in that case.
  for (GpuMesh& mesh : myMeshes) {
    myGl.DeleteVertexArrays(1, &mesh.vertexArray);
    myGl.DeleteBuffers(1, &mesh.vertexBuffer);
    myGl.DeleteBuffers(1, &mesh.indexBuffer);
  }
  // Ids stay 0 unless every entry point loaded.
  if (myAtlasTexture != 0) {
    // The atlas texture is generated after both vertex arrays, so its id being set means theirs
    // are too.
    myGl.DeleteVertexArrays(1, &myBillboardVertexArray);
    myGl.DeleteVertexArrays(1, &myUIVertexArray);
    myGl.DeleteTextures(1, &myAtlasTexture);
  }
  // The stream buffers keep a pointer to myGl, so they are released here while that member still
  // exists; Destroy skips one that was never created.
  myInstanceBuffer.Destroy();
  myBillboardBuffer.Destroy();
  myUIBuffer.Destroy();
  myFences.Destroy();
  myMeshProgram.Destroy();
  myBillboardProgram.Destroy();
  myWorldTextProgram.Destroy();
  myUIProgram.Destroy();
}

// Stops at the first program that fails. World text shares the billboard vertex shader, which is
// why both can draw from the same vertex array.
bool GlRenderDevice::BuildPrograms(GlApi api) {
  const char* version = ShaderSources::Version(api);
  return myMeshProgram.Build(myGl, "mesh", {version, ShaderSources::MeshVertex()},
                             {version, ShaderSources::Fog(), ShaderSources::MeshFragment()}) &&
         myBillboardProgram.Build(myGl, "billboard", {version, ShaderSources::BillboardVertex()},
                                  {version, ShaderSources::Fog(), ShaderSources::BillboardFragment()}) &&
         myWorldTextProgram.Build(myGl, "world text", {version, ShaderSources::BillboardVertex()},
                                  {version, ShaderSources::Fog(), ShaderSources::WorldTextFragment()}) &&
         myUIProgram.Build(myGl, "ui", {version, ShaderSources::UIVertex()}, {version, ShaderSources::UIFragment()});
}

void GlRenderDevice::CreateAtlasTexture() {
  myGl.GenTextures(1, &myAtlasTexture);
  myGl.BindTexture(GL_TEXTURE_2D, myAtlasTexture);
  // GL expects rows padded to four bytes by default. These rows are tightly packed single bytes,
  // so a level two pixels wide would be read with the wrong row step.
  myGl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The levels are made here: a software GL makes them with a shader it compiles for the purpose, which took a
  // quarter of a windowed start-up.
  std::vector<std::uint8_t> level;
  const std::vector<std::uint8_t>* pixels = &myFont.Pixels();
  int width = myFont.Width();
  int height = myFont.Height();
  for (int index = 0;; ++index) {
    myGl.TexImage2D(GL_TEXTURE_2D, index, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels->data());
    // The chain must reach 1 by 1, as the mipmap filter below treats a texture with missing levels
    // as incomplete. An 8 by 2 atlas goes through 4 by 1 and 2 by 1 first.
    if (width == 1 && height == 1) break;
    // From the second round on, pixels points at level itself; HalfSize finishes its new image
    // before the assignment replaces the old one.
    level = HalfSize(*pixels, width, height);
    pixels = &level;
    // Must round the same way as HalfSize, or the size given to GL would not match the data.
    width = std::max(width / 2, 1);
    height = std::max(height / 2, 1);
  }
  myGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  myGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  myGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  myGl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Numbers the attributes from location 0 in list order and packs them tightly: {3, 2, 4} gives a
// stride of 36 bytes and offsets 0, 12 and 20.
GLuint GlRenderDevice::CreateVertexArray(const GlStreamBuffer& buffer, std::initializer_list<int> floatsPerAttribute) {
  GLuint vertexArray = 0;
  myGl.GenVertexArrays(1, &vertexArray);
  myGl.BindVertexArray(vertexArray);
  // VertexAttribPointer records the buffer bound at that moment. Later uploads replace the storage
  // but keep the buffer's name, so the vertex array needs no new setup.
  buffer.Bind();
  int stride = 0;
  for (int floats : floatsPerAttribute) {
    stride += floats;
  }
  GLuint location = 0;
  std::size_t offset = 0;
  for (int floats : floatsPerAttribute) {
    myGl.EnableVertexAttribArray(location);
    myGl.VertexAttribPointer(location++, floats, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                             ByteOffset(offset));
    offset += static_cast<std::size_t>(floats) * sizeof(float);
  }
  myGl.BindVertexArray(0);
  return vertexArray;
}

MeshId GlRenderDevice::CreateMesh(const MeshData& data) {
  GpuMesh mesh;
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  myGl.GenVertexArrays(1, &mesh.vertexArray);
  myGl.BindVertexArray(mesh.vertexArray);
  myGl.GenBuffers(1, &mesh.vertexBuffer);
  myGl.BindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
  myGl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                  data.vertices.data(), GL_STATIC_DRAW);
  myGl.GenBuffers(1, &mesh.indexBuffer);
  // The index buffer binding is stored in the bound vertex array, so this has to happen between
  // binding and unbinding it.
  myGl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
  myGl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                  data.indices.data(), GL_STATIC_DRAW);
  myGl.EnableVertexAttribArray(0);
  myGl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), ByteOffset(offsetof(MeshVertex, position)));
  myGl.EnableVertexAttribArray(1);
  myGl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), ByteOffset(offsetof(MeshVertex, normal)));
  // Instance attributes point into the shared instance buffer at draw time.
  for (GLuint location = kInstanceModelLocation; location <= kInstanceColourLocation; ++location) {
    myGl.EnableVertexAttribArray(location);
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    myGl.VertexAttribDivisor(location, 1);
  }
  myGl.BindVertexArray(0);
  myMeshes.push_back(mesh);
  // Queues and meshes grow together: the id indexes both, and DrawMesh checks its range against
  // the queues alone.
  myQueues.emplace_back();
  return static_cast<MeshId>(myMeshes.size() - 1);
}

// Camera, light and fog carry over from the previous frame; the overlay, the statistics and the
// queued draws do not.
void GlRenderDevice::BeginFrame(const glm::vec4& clearColour, const Viewport& viewport) {
  myFences.WaitForTurn();
  curViewport = viewport;
  curOverlay = glm::vec4(0.0f);
  curStats = {};
  for (std::vector<Instance>& queue : myQueues) {
    queue.clear();
  }
  myLines.Clear();
  myParticles.Clear();
  myShadows.Clear();
  myWorldTexts.Clear();
  myUI.Clear();
  myGl.Viewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // Clearing depth obeys the depth mask, so writes must be on before Clear.
  myGl.DepthMask(GL_TRUE);
  myGl.ClearColor(clearColour.r, clearColour.g, clearColour.b, clearColour.a);
  myGl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderDevice::SetCamera(const glm::mat4& view, const glm::mat4& projection, const glm::vec3& position) {
  curView = view;
  // The view applies first, then the projection. The view is also kept alone, since DrawParticles
  // takes the camera's axes from it.
  curViewProjection = projection * view;
  curCameraPosition = position;
}

// Needs a direction of non-zero length, as a zero vector cannot be normalised.
void GlRenderDevice::SetLight(const glm::vec3& direction, const glm::vec3& colour, const glm::vec3& ambient) {
  curLightDirection = glm::normalize(direction);
  curLightColour = colour;
  curAmbient = ambient;
}

void GlRenderDevice::SetFog(bool enabled, const glm::vec3& colour, float start, float end) {
  curFog = {enabled ? 1.0f : 0.0f, start, end};
  curFogColour = colour;
}

void GlRenderDevice::DrawMesh(MeshId mesh, const glm::mat4& model, const glm::vec4& colour) {
  if (mesh < 0 || mesh >= static_cast<MeshId>(myQueues.size())) {
    Log::Error("Render: no mesh with id " + std::to_string(mesh));
    return;
  }
  myQueues[static_cast<std::size_t>(mesh)].push_back({model, colour});
  ++curStats.meshInstances;
}

void GlRenderDevice::DrawLines(std::span<const glm::vec3> points, float width, const glm::vec4& colour) {
  myLines.AddPolyline(points, width, colour, curCameraPosition);
  ++curStats.lines;
}

void GlRenderDevice::DrawParticles(std::span<const Particle> particles) {
  // The view's rows are the camera's axes in the world.
  const glm::vec3 right(curView[0][0], curView[1][0], curView[2][0]);
  // glm indexes the column first, so a row is gathered across three columns.
  const glm::vec3 up(curView[0][1], curView[1][1], curView[2][1]);
  myParticles.AddParticles(particles, right, up);
  curStats.particles += static_cast<int>(particles.size());
}

void GlRenderDevice::DrawShadow(const glm::vec3& groundPoint, float radius, float darkness) {
  myShadows.AddGroundDisc(groundPoint, radius, {0.0f, 0.0f, 0.0f, darkness});
  ++curStats.shadows;
}

void GlRenderDevice::DrawUIQuad(const UIQuad& quad) {
  // A clear quad would leave every pixel as it was, yet a software GL shades each one: an invisible catcher
  // of touches across the screen cost more than the rest of the screen layer.
  if (quad.colour.a <= 0.0f) return;
  myUI.AddQuad(quad);
  ++curStats.uiQuads;
}

void GlRenderDevice::DrawText(std::string_view text, glm::vec2 position, float pixelSize, const glm::vec4& colour,
                              TextAlign align) {
  myUI.AddText(text, position, pixelSize, colour, align);
  ++curStats.texts;
}

// Lays the text out in the plane z = 0 of the model's space and moves each glyph's corners into
// the world here, so texts with different models still share one draw.
void GlRenderDevice::DrawWorldText(std::string_view text, const glm::mat4& model, glm::vec2 position, float size,
                                   const glm::vec4& colour, TextAlign align) {
  myWorldGlyphs.clear();
  myFont.Layout(text, position, size, align, myWorldGlyphs);
  const auto place = [&model](float x, float y) { return glm::vec3(model * glm::vec4(x, y, 0.0f, 1.0f)); };
  for (const GlyphQuad& glyph : myWorldGlyphs) {
    const glm::vec3 corners[4] = {place(glyph.min.x, glyph.min.y), place(glyph.max.x, glyph.min.y),
                                  place(glyph.max.x, glyph.max.y), place(glyph.min.x, glyph.max.y)};
    myWorldTexts.AddQuad(corners, colour, glyph.uvMin, glyph.uvMax);
  }
  ++curStats.texts;
}

glm::vec2 GlRenderDevice::MeasureText(std::string_view text, float pixelSize) const {
  return myFont.Measure(text, pixelSize);
}

void GlRenderDevice::SetOverlay(const glm::vec4& colour) { curOverlay = colour; }

void GlRenderDevice::EndFrame() {
  myGl.Enable(GL_DEPTH_TEST);
  myGl.Enable(GL_BLEND);
  // Alpha gets its own factors so that an opaque target stays opaque: half-transparent over alpha
  // 1 gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
  myGl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  myGl.Enable(GL_CULL_FACE);
  // Outward triangles turn clockwise on screen in the left-handed world.
  myGl.FrontFace(GL_CW);
  DrawMeshes();
  // From here on both sides are drawn, so world text remains visible from behind.
  myGl.Disable(GL_CULL_FACE);
  DrawBillboards(myLines, 0.0f);
  // Lines have written depth and can hide what follows. Shadows, particles and text are still
  // tested against depth but no longer write it, so overlapping soft edges do not cut holes in one
  // another.
  myGl.DepthMask(GL_FALSE);
  DrawBillboards(myShadows, 1.0f);
  DrawBillboards(myParticles, 1.0f);
  DrawWorldTexts();
  myGl.DepthMask(GL_TRUE);
  myGl.Disable(GL_DEPTH_TEST);
  // Goes into the screen batch after everything else, so it tints the interface as well as the
  // scene. It skips DrawUIQuad and is not counted in uiQuads.
  if (curOverlay.a > 0.0f) {
    myUI.AddQuad(
        {{0.0f, 0.0f, static_cast<float>(curViewport.width), static_cast<float>(curViewport.height)}, curOverlay});
  }
  DrawUI();
  myGl.BindVertexArray(0);
  // The fence follows the frame's last draw, so passing it means the whole frame is done.
  myFences.Signal();
  lastStats = curStats;
}

void GlRenderDevice::SetSceneUniforms(const GlProgram& program) const {
  // Uniform calls act on the program in use, and each program keeps its own values, so every scene
  // pass sets them again.
  program.Use();
  program.Set("uViewProjection", curViewProjection);
  program.Set("uCameraPosition", curCameraPosition);
  program.Set("uFogColour", curFogColour);
  program.Set("uFog", curFog);
}

// Joins the queues into one array in mesh order, uploads it once and issues one instanced draw per
// mesh that has instances.
void GlRenderDevice::DrawMeshes() {
  myInstanceStaging.clear();
  for (const std::vector<Instance>& queue : myQueues) {
    myInstanceStaging.insert(myInstanceStaging.end(), queue.begin(), queue.end());
  }
  if (myInstanceStaging.empty()) {
    return;
  }
  SetSceneUniforms(myMeshProgram);
  myMeshProgram.Set("uLightDirection", curLightDirection);
  myMeshProgram.Set("uLightColour", curLightColour);
  myMeshProgram.Set("uAmbient", curAmbient);
  // Upload leaves the instance buffer bound, and binding a vertex array does not change that, so
  // the attribute pointers set in the loop refer to it.
  myInstanceBuffer.Upload(myInstanceStaging.data(), myInstanceStaging.size() * sizeof(Instance));
  std::size_t first = 0;
  for (std::size_t mesh = 0; mesh < myMeshes.size(); ++mesh) {
    const auto count = static_cast<GLsizei>(myQueues[mesh].size());
    if (count == 0) {
      continue;
    }
    myGl.BindVertexArray(myMeshes[mesh].vertexArray);
    // GL ES 3.0 has no base instance, so the instance attributes start at this mesh's run instead.
    for (GLuint location = kInstanceModelLocation; location <= kInstanceColourLocation; ++location) {
      const std::size_t column = location - kInstanceModelLocation;  // four model columns, then the colour
      // With queues of 2, 0 and 3 instances, the third mesh has first = 2: its model starts at
      // byte (2 * 5 + 0) * 16 = 160 and its colour at 224.
      myGl.VertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                               ByteOffset((first * 5 + column) * sizeof(glm::vec4)));
    }
    myGl.DrawElementsInstanced(GL_TRIANGLES, myMeshes[mesh].indexCount, GL_UNSIGNED_SHORT, nullptr, count);
    ++curStats.drawCalls;
    first += static_cast<std::size_t>(count);
  }
}

void GlRenderDevice::DrawBillboards(const BillboardBatch& batch, float round) {
  const std::vector<BillboardVertex>& vertices = batch.Vertices();
  if (vertices.empty()) {
    return;
  }
  SetSceneUniforms(myBillboardProgram);
  myBillboardProgram.Set("uRound", round);
  // Refills the buffer that earlier billboard passes of this frame also used; each upload gets
  // fresh storage, so their queued draws keep their data.
  myBillboardBuffer.Upload(vertices.data(), vertices.size() * sizeof(BillboardVertex));
  myGl.BindVertexArray(myBillboardVertexArray);
  myGl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++curStats.drawCalls;
}

void GlRenderDevice::DrawWorldTexts() {
  const std::vector<BillboardVertex>& vertices = myWorldTexts.Vertices();
  if (vertices.empty()) {
    return;
  }
  SetSceneUniforms(myWorldTextProgram);
  // The sampler takes a texture unit number, so 0 here goes with GL_TEXTURE0 below.
  myWorldTextProgram.Set("uAtlas", 0);
  myGl.ActiveTexture(GL_TEXTURE0);
  myGl.BindTexture(GL_TEXTURE_2D, myAtlasTexture);
  myBillboardBuffer.Upload(vertices.data(), vertices.size() * sizeof(BillboardVertex));
  myGl.BindVertexArray(myBillboardVertexArray);
  myGl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++curStats.drawCalls;
}

void GlRenderDevice::DrawUI() {
  const std::vector<UIVertex>& vertices = myUI.Vertices();
  if (vertices.empty()) {
    return;
  }
  myUIProgram.Use();
  // Screen vertices are relative to the viewport, so its size is passed in place of a camera.
  myUIProgram.Set("uScreenSize", glm::vec2(curViewport.width, curViewport.height));
  myUIProgram.Set("uAtlas", 0);
  myGl.ActiveTexture(GL_TEXTURE0);
  myGl.BindTexture(GL_TEXTURE_2D, myAtlasTexture);
  myUIBuffer.Upload(vertices.data(), vertices.size() * sizeof(UIVertex));
  myGl.BindVertexArray(myUIVertexArray);
  myGl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++curStats.drawCalls;
}

// Draws are submitted only in EndFrame, so call this after it; before that only the clear would
// show. GL returns the bottom row first, and the call waits for the queued drawing.
bool GlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  width = curViewport.width;
  height = curViewport.height;
  if (width <= 0 || height <= 0) {
    return false;
  }
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  myGl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  myGl.ReadPixels(curViewport.x, curViewport.y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return myGl.GetError() == GL_NO_ERROR;
}

}  // namespace platform
