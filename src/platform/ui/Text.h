#pragma once
// A screen text drawn with the game's font inside its rectangle, sized in canvas units.
#include <string>

#include "platform/render/TextAnchor.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Text : public Graphic {
  PLATFORM_TYPE(Text)
 public:
  using Alignment = TextAnchor;

  static void Describe(TypeBuilder<Text>& t);

  void Awake() override;
  void Draw(RenderDevice& device, const CanvasDrawList::Item& item) override;
  void SetText(std::string value) { text = std::move(value); }

  std::string text;
  static constexpr float kDefaultFontSize = 36.0f;
  float fontSize = kDefaultFontSize;
  Alignment alignment = Alignment::MiddleCenter;
};

}  // namespace platform
