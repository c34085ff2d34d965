/*
 * Draws a text in its object's local plane: the block is measured, placed around the origin by its
 * anchor, and handed to the device with the object's matrix.
 */
#include "platform/render/TextMesh.h"

#include "platform/core/Transform.h"
#include "platform/render/ColorVector.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"

namespace platform {

PLATFORM_REGISTER(TextMesh)

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
  t.Field("text", &TextMesh::text)
      .Field("characterSize", &TextMesh::characterSize, {0.001, 1000})
      .Field("anchor", &TextMesh::anchor)
      .Field("color", &TextMesh::color);
}

void TextMesh::OnEnable() { RenderSystem::TextMeshes().Add(this); }

void TextMesh::OnDisable() { RenderSystem::TextMeshes().Remove(this); }

void TextMesh::Draw(RenderDevice& device) const {
  if (text.empty()) return;
  const float height = device.MeasureText(text, characterSize).y;
  // The empty area is a point at the origin. A MiddleCenter block 0.5 high starts at y 0.25 and so
  // reaches down to -0.25.
  const AnchoredText placed = PlaceText(anchor, {}, height);
  device.DrawWorldText(text, GetTransform().LocalToWorldMatrix(), placed.position, characterSize,
                       ColorVector::Rgba(color), placed.align);
}

}  // namespace platform
