/*
 * Turns a sprite name, colour and fill into one quad for the render device. Draw goes through
 * Shape, which looks the name up in a fixed table only when it differs from the last one resolved,
 * so game code can assign the public sprite field at any time. The lookup also sets the unknown
 * flag that Draw uses to pick the colour.
 */
#include "platform/ui/Image.h"

#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Names match exactly, case included. Keep the array size equal to the rows: a spare entry would
// hold a null name, which the string comparison cannot take.
constexpr std::array<std::pair<const char*, UIShape>, 9> kSprites{{{"", UIShape::Plain},
                                                                   {"RoundedPanel", UIShape::RoundedPanel},
                                                                   {"Circle", UIShape::Circle},
                                                                   {"Coin", UIShape::Coin},
                                                                   {"Rocket", UIShape::Rocket},
                                                                   {"Star", UIShape::Star},
                                                                   {"Skull", UIShape::Skull},
                                                                   {"Hand", UIShape::Hand},
                                                                   {"Stone", UIShape::Stone}}};

const glm::vec4 kMissingSpriteColour(1.0f, 0.0f, 1.0f, 1.0f);

}  // namespace

PLATFORM_REGISTER(Image)

void Image::Describe(TypeBuilder<Image>& t) {
  t.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("cornerRadius", &Image::cornerRadius, {0, 1e4})
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount);
}

void Image::Awake() {
  // Adds the missing rectangle, which Draw later dereferences unchecked.
  Graphic::Awake();
  Shape();
}

void Image::ResolveSprite() {
  myResolved = true;
  // Stored before the search, so an unknown name is cached too and not searched again on each
  // draw.
  lastSprite = sprite;
  for (const auto& [name, shape] : kSprites) {
    if (sprite == name) {
      curShape = shape;
      curUnknown = false;
      return;
    }
  }
  curShape = UIShape::Plain;
  curUnknown = true;
  Log::ErrorOnce("Image on \"" + GetObject().Name() + "\": sprite \"" + sprite + "\" is not a known sprite");
}

UIShape Image::Shape() {
  if (!myResolved || sprite != lastSprite) ResolveSprite();
  return curShape;
}

void Image::Draw(RenderDevice& device, const CanvasDrawList::Item& item) {
  // An emptied bar draws nothing, not the sliver the shape's soft edge would leave.
  if (fillMethod != UIFill::None && fillAmount <= 0.0f) return;
  const RectTransform::Placement placement = GetRectTransform().Place(item.worldToScreen, item.size);
  UIQuad quad;
  quad.rect = placement.rect;
  quad.rotation = placement.rotation;
  quad.shape = Shape();
  // Read curUnknown only after Shape(), which may have just refreshed it. The missing-sprite
  // colour ignores the image's own colour and alpha, but still fades with the item's alpha.
  quad.colour = curUnknown ? kMissingSpriteColour * glm::vec4(1.0f, 1.0f, 1.0f, item.alpha) : DrawColour(item.alpha);
  // Canvas units to pixels: a radius of 30 at 2 pixels per unit gives 60.
  quad.cornerRadius = cornerRadius * placement.unitPixels;
  quad.fill = fillMethod;
  quad.fillAmount = glm::clamp(fillAmount, 0.0f, 1.0f);
  device.DrawUIQuad(quad);
}

}  // namespace platform
