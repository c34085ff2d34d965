/*
 * Draws a named primitive at its object's placement and darkens the ground beneath it. Enabling
 * and disabling put the component on RenderSystem's list and take it off. Draw resolves the mesh
 * name, refreshes the cached matrix, submits the mesh and then its shadow. The shadow step reads
 * the mesh id and the width that the two earlier steps cached, so their order matters.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/ColorVector.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace platform {
namespace {

struct NamedMesh {
  std::string_view name;
  PrimitiveMesh mesh;
  float footprint;  // width of the mesh at size 1, for its shadow
};

// DrawShadow indexes this table by mesh id, so the rows must stand in the order of the
// PrimitiveMesh values.
constexpr std::array<NamedMesh, kPrimitiveMeshCount> kMeshes{{
    {"Box", PrimitiveMesh::Box, 1.0f},
    {"Sphere", PrimitiveMesh::Sphere, 1.0f},
    {"Capsule", PrimitiveMesh::Capsule, 1.0f},
    {"Cylinder", PrimitiveMesh::Cylinder, 1.0f},
    {"Plane", PrimitiveMesh::Plane, 10.0f},
    {"Quad", PrimitiveMesh::Quad, 1.0f},
}};

const glm::vec4 kMissingMeshColour(1.0f, 0.0f, 1.0f, 1.0f);
constexpr float kShadowDarkness = 0.45f;
// A caster this high above the ground or higher leaves no shadow.
constexpr float kShadowFadeHeight = 8.0f;

}  // namespace

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("castShadows", &MeshRenderer::castShadows)
      .Field("offset", &MeshRenderer::offset)
      .Field("size", &MeshRenderer::size, {0, 1e5});
}
PLATFORM_REGISTER(MeshRenderer)

void MeshRenderer::OnEnable() { RenderSystem::MeshRenderers().Add(this); }

void MeshRenderer::OnDisable() { RenderSystem::MeshRenderers().Remove(this); }

// Looked up again only when the name changes, so a wrong name is reported once, not every frame.
void MeshRenderer::ResolveMesh() {
  // The flag matters on the first call: lastMeshName starts empty, so without it an empty name
  // would match and pass as a known box.
  if (myMeshResolved && mesh == lastMeshName) return;
  myMeshResolved = true;
  lastMeshName = mesh;
  const auto found = std::find_if(kMeshes.begin(), kMeshes.end(), [&](const NamedMesh& m) { return m.name == mesh; });
  curMeshKnown = found != kMeshes.end();
  curMesh = ToMeshId(curMeshKnown ? found->mesh : PrimitiveMesh::Box);
  if (!curMeshKnown) {
    Log::Error("MeshRenderer on '" + GetObject().Name() + "': field 'mesh' names no mesh '" + mesh +
               "' (Box, Sphere, Capsule, Cylinder, Plane, Quad); drawing a magenta box");
  }
}

const glm::mat4& MeshRenderer::ModelMatrix() {
  const Transform& transform = GetTransform();
  if (transform.Version() != lastVersion || offset != lastOffset || size != lastSize) {
    lastVersion = transform.Version();
    lastOffset = offset;
    lastSize = size;
    // Size acts first, then offset, then the object's matrix, so size does not stretch the offset:
    // with size 2 and offset x 1, a corner at x 0.5 lands at local x 2.
    curModel = glm::scale(glm::translate(transform.LocalToWorldMatrix(), offset), size);
    // The lengths of columns 0 and 2 are the world scales along the model's x and z axes.
    curModelWidth = std::max(glm::length(glm::vec3(curModel[0])), glm::length(glm::vec3(curModel[2])));
  }
  return curModel;
}

// One walk over the renderers draws both, so the name check and the matrix check run once a frame.
void MeshRenderer::Draw(RenderDevice& device, float groundHeight) {
  ResolveMesh();
  const glm::mat4& model = ModelMatrix();
  device.DrawMesh(curMesh, model, curMeshKnown ? ColorVector::Rgba(color) : kMissingMeshColour);
  if (castShadows) DrawShadow(device, groundHeight);
}

void MeshRenderer::DrawShadow(RenderDevice& device, float groundHeight) const {
  const glm::vec3 centre(curModel[3]);
  const float height = centre.y - groundHeight;
  // Fades linearly with height: 2 units up gives 0.45 * 0.75 = 0.3375.
  const float darkness = kShadowDarkness * std::clamp(1.0f - height / kShadowFadeHeight, 0.0f, 1.0f);
  // The clamp would give a centre below the ground full darkness, hence the separate height test.
  if (height < 0.0f || darkness <= 0.0f) return;
  const auto& entry = kMeshes[static_cast<std::size_t>(curMesh)];
  device.DrawShadow({centre.x, groundHeight, centre.z}, 0.5f * curModelWidth * entry.footprint, darkness);
}

}  // namespace platform
