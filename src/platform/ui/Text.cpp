/*
 * Draws a string inside its rectangle at a size that follows the canvas scale. Awake replaces an
 * unusable font size, then Draw places the rectangle with the size and mapping carried by the draw
 * item, measures the text and aligns it.
 */
#include "platform/ui/Text.h"

#include "platform/core/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/ui/RectTransform.h"

namespace platform {

PLATFORM_REGISTER(Text)

void Text::Describe(TypeBuilder<Text>& t) {
  t.Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize, {1, 1000})
      .Field("alignment", &Text::alignment);
}

// A size the font cannot be drawn at is a data mistake: say so and stay readable.
void Text::Awake() {
  Graphic::Awake();
  // NaN fails both comparisons and is replaced too.
  if (fontSize > 0.0f && fontSize <= 1000.0f) return;
  Log::ErrorOnce("Text on \"" + GetObject().Name() + "\": fontSize " + std::to_string(fontSize) +
             " is outside 0-1000; drawn at " + std::to_string(static_cast<int>(kDefaultFontSize)));
  fontSize = kDefaultFontSize;
}

void Text::Draw(RenderDevice& device, const CanvasDrawList::Item& item) {
  if (text.empty()) return;
  const RectTransform::Placement placement = GetRectTransform().Place(item.worldToScreen, item.size);
  // Canvas units become pixels here: size 36 at 2 pixels per unit is drawn at 72. Measuring and
  // drawing must share this value or the vertical alignment drifts.
  const float pixelSize = fontSize * placement.unitPixels;
  const float height = device.MeasureText(text, pixelSize).y;
  const AnchoredText placed = PlaceText(alignment, placement.rect, height);
  device.DrawText(text, placed.position, pixelSize, DrawColour(item.alpha), placed.align);
}

}  // namespace platform
