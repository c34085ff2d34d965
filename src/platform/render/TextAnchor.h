#pragma once
// Which point of a text block its place names (the upper-left corner, the middle, ...), shared by screen texts and
// texts standing in the world, and where the device's line layout then starts.
#include <array>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

namespace platform {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
constexpr auto EnumNames(TextAnchor) {
  return std::to_array<std::string_view>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                          "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
}

struct AnchoredText {
  TextAlign align = TextAlign::Center;
  glm::vec2 position{0.0f};  // on the line's anchor, at the top of the first line (what the device takes)
};

// A block `textHeight` tall placed in `area` (y up); a point area anchors the block on that point.
inline AnchoredText PlaceText(TextAnchor anchor, const ScreenRect& area, float textHeight) {
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  AnchoredText placed;
  placed.align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
  placed.position.x = area.x + area.width * 0.5f * static_cast<float>(column);
  placed.position.y = row == 0   ? area.y + area.height
                      : row == 1 ? area.y + (area.height + textHeight) * 0.5f
                                 : area.y + textHeight;
  return placed;
}

}  // namespace platform
