#pragma once
// The arithmetic both cameras frame a rectangle with: which side is matched to the screen, the distance or the
// field of view that matches it, and how far the pivot shifts the view along the other side. No scene access.
#include <array>
#include <string_view>

namespace TeskUtilities {

class CameraFraming {
 public:
  enum class CoveringType { FitInside = 0, Envelope = 1 };
  enum class Pivot { Center = 0, Top = 1, Bottom = 2, Left = 3, Right = 4, TopLeft = 5, TopRight = 6, BottomLeft = 7,
                     BottomRight = 8 };
  friend constexpr auto EnumNames(CoveringType) { return std::to_array<std::string_view>({"FitInside", "Envelope"}); }
  friend constexpr auto EnumNames(Pivot) {
    return std::to_array<std::string_view>(
        {"Center", "Top", "Bottom", "Left", "Right", "TopLeft", "TopRight", "BottomLeft", "BottomRight"});
  }

  struct Request {
    float width = 0.0f;        ///< of the rectangle, world units
    float height = 0.0f;       ///< of the rectangle, world units
    float aspect = 1.0f;       ///< the screen's width over its height
    float fieldOfView = 60.0f; ///< the camera's, vertical, degrees
    float distance = 0.0f;     ///< from the camera to the rectangle's centre, as the camera measures it
    CoveringType covering = CoveringType::FitInside;
    Pivot pivot = Pivot::Center;
    bool adaptFieldOfView = false;  ///< true: keep the distance, change the field of view; false: the reverse
  };

  struct Fit {
    float distance = 0.0f;
    float fieldOfView = 60.0f;
    bool placed = true;        ///< false: the camera keeps its position (an unknown covering, or the FitInside error)
    bool shiftUp = false;      ///< the shift runs along the rectangle's up axis (width matched), else its right axis
    float shift = 0.0f;        ///< signed, world units
  };

  CameraFraming() = delete;

  // A side too short to measure is not matched: the other side is. With neither side, or with the field of view
  // to adapt from a camera standing on the centre, the camera keeps its distance and field of view.
  static Fit Frame(const Request& request);
};

}  // namespace TeskUtilities
