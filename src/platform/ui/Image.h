#pragma once
// A coloured screen shape: plain, a rounded panel, a circle or one of the game's icons, optionally partly filled.
#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/ui/Graphic.h"

namespace platform {

class Image : public Graphic {
  PLATFORM_TYPE(Image)
 public:
  static void Describe(TypeBuilder<Image>& t);

  // Reports an unknown sprite name as the scene loads, not only once it is drawn.
  void Awake() override;
  void Draw(RenderDevice& device, const CanvasDrawList::Item& item) override;

  // "Coin", "Rocket", "Star", "Skull", "Hand", "RoundedPanel", "Circle"; empty is a plain rectangle.
  std::string sprite;
  float cornerRadius = 0.0f;  // canvas units
  UIFill fillMethod = UIFill::None;
  float fillAmount = 1.0f;

 private:
  // The shape the sprite name stands for (magenta plain for an unknown name, reported once per name).
  UIShape Shape();
  void ResolveSprite();

  std::string lastSprite;
  UIShape curShape = UIShape::Plain;
  bool curUnknown = false;
  bool myResolved = false;
};

}  // namespace platform
