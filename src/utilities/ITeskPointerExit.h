#pragma once
// A component told when the pointer stops hovering over its object in the 3D scene (TeskPointerEventSystem3D).
namespace TeskUtilities {

class ITeskPointerExit {
 public:
  virtual ~ITeskPointerExit() = default;
  virtual void OnTeskPointerExit() = 0;
};

}  // namespace TeskUtilities
