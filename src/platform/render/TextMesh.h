#pragma once
// A text standing in the world, drawn with the game's font in its object's local xy plane (readable from the
// camera that looks along +z) and hidden by what stands in front of it.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/TextAnchor.h"

namespace platform {

class RenderDevice;

class TextMesh : public Component {
  PLATFORM_TYPE(TextMesh)
 public:
  static void Describe(TypeBuilder<TextMesh>& t);

  void OnEnable() override;
  void OnDisable() override;

  void Draw(RenderDevice& device) const;
  void SetText(std::string value) { text = std::move(value); }

  std::string text;
  /// The font's size in world units, before the object's scale; usually 0.2 to 1 m.
  float characterSize = 0.5f;
  /// The point of the text block that sits on the object's origin.
  TextAnchor anchor = TextAnchor::MiddleCenter;
  Color color = Color::White();
};

}  // namespace platform
