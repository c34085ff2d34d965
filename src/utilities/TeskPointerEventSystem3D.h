#pragma once
// Hover notices for scene objects: each frame a ray from the camera through the pointer tells the objects it starts
// and stops meeting, through their first ITeskPointerEnter and ITeskPointerExit components. Tracks every object on
// the ray up to a limit, or the nearest one only.
#include <vector>

#include "platform/data/LayerSet.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace TeskUtilities {

class TeskPointerEventSystem3D : public platform::Component {
  PLATFORM_TYPE(TeskPointerEventSystem3D)
 public:
  static void Describe(platform::TypeBuilder<TeskPointerEventSystem3D>& t);

  void Start() override;
  void Update() override;

  bool detectMultipleObjects = true;
  /// Most ray hits taken a frame when tracking several; usually 1 to 8.
  int maxMultipleObjects = 2;
  /// Bit n for layer n.
  platform::LayerSet detectableLayers{static_cast<std::uint32_t>(platform::Physics::kAllLayers)};
  /// The main camera when none is set.
  platform::Ref<platform::Camera> cam;
  platform::Ref<platform::Object> curHoveredObject;
  std::vector<platform::Ref<platform::Object>> curHoveredObjects;
  // This frame's hits and their objects; kept between frames so a steady frame allocates nothing.
  std::vector<platform::ColliderHit> curRayHits;
  std::vector<platform::Object*> curRayHitList;

 private:
  void TrackMultiple(const platform::Ray& ray);
  void TrackNearest(const platform::Ray& ray);
  bool Hovers(const platform::Object* object) const;
  static void SendEnter(platform::Object& object);
  static void SendExit(const platform::Ref<platform::Object>& object);
};

}  // namespace TeskUtilities
