#pragma once
// What a press in the kits scene's world does: roll the ball with the joystick, pan the camera with a drag, or
// pull the spring. One at a time, picked by the mode buttons.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "gallery/SpringPull.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "utilities/DragMove.h"
#include "utilities/Joystick.h"

class KitsModes : public platform::Component {
  PLATFORM_TYPE(KitsModes)
 public:
  enum class Mode { Move = 0, Pan = 1, Pull = 2 };
  friend constexpr auto EnumNames(Mode) { return std::to_array<std::string_view>({"Move", "Pan", "Pull"}); }

  static void Describe(platform::TypeBuilder<KitsModes>& t);

  void Start() override;

  void Move() { Apply(Mode::Move); }
  void Pan() { Apply(Mode::Pan); }
  void Pull() { Apply(Mode::Pull); }
  Mode Current() const { return mode; }

  Mode mode = Mode::Move;
  platform::Ref<TeskUtilities::Joystick> joystick;
  platform::Ref<TeskUtilities::DragMove> drag;
  platform::Ref<SpringPull> spring;
  // The mode buttons' faces and the hint for each mode, in mode order.
  std::vector<platform::Ref<platform::Image>> buttons;
  std::vector<std::string> hints;
  platform::Ref<platform::Text> hintTXT;
  platform::Color activeColor{0.98f, 0.75f, 0.25f, 1.0f};
  platform::Color idleColor{0.3f, 0.55f, 0.9f, 1.0f};

 private:
  void Apply(Mode next);
};
