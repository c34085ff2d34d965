#pragma once
// A component told when the pointer starts hovering over its object in the 3D scene (TeskPointerEventSystem3D).
namespace TeskUtilities {

class ITeskPointerEnter {
 public:
  virtual ~ITeskPointerEnter() = default;
  virtual void OnTeskPointerEnter() = 0;
};

}  // namespace TeskUtilities
