#pragma once
// A scene object of the kits scene that shows when the pointer hovers over it: it lights up, grows a little and
// its label names it.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "utilities/ITeskPointerEnter.h"
#include "utilities/ITeskPointerExit.h"

class HoverNotice : public platform::Component,
                    public TeskUtilities::ITeskPointerEnter,
                    public TeskUtilities::ITeskPointerExit {
  PLATFORM_TYPE(HoverNotice)
 public:
  static void Describe(platform::TypeBuilder<HoverNotice>& t);

  void Awake() override;
  void OnTeskPointerEnter() override;
  void OnTeskPointerExit() override;

  bool IsHovered() const { return hovered; }
  int Enters() const { return enters; }

  platform::Ref<platform::MeshRenderer> look;
  platform::Color hoverColor{1.0f, 0.85f, 0.3f, 1.0f};
  platform::Ref<platform::TextMesh> label;
  std::string hoverText;
  float hoverScale = 1.15f;

 private:
  platform::Color myNormalColor;
  glm::vec3 myNormalScale{1.0f};
  bool hovered = false;
  int enters = 0;
};
