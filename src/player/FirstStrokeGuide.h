#pragma once
// The first level's lesson on the shooting zone's hint: the hand traces a stroke along the level's guide line, again
// and again, until the player first presses. The hint's own words stand aside meanwhile: the level's instructions,
// typed out by the game manager, say them.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"

class FirstStrokeGuide : public platform::Component {
  PLATFORM_TYPE(FirstStrokeGuide)
 public:
  static void Describe(platform::TypeBuilder<FirstStrokeGuide>& t);

  void Update() override;

  // Hides the caption and, with a stroke of two points or more, sends the hand along it.
  void Play(const platform::LineRenderer* stroke);
  // The hand goes back to its place in the hint, beside its caption.
  void Stop();
  bool IsDemonstrating() const { return demonstrating; }

  platform::Ref<platform::Object> caption;
  platform::Ref<platform::RectTransform> hand;
  /// World units a second along the stroke.
  float speed = 3.0f;
  /// Seconds the hand rests at the stroke's end before it starts over.
  float pauseAtEnd = 0.6f;
  /// Where the fingertip is from the hand's pivot, in canvas units: the tip, not the palm, draws.
  glm::vec2 tipOffset{-9.0f, 53.0f};

 private:
  void PlaceHand(float distance) const;

  std::vector<glm::vec3> myStroke;
  float myLength = 0.0f;
  float curTime = 0.0f;
  glm::vec2 myRestPosition{0.0f};
  bool demonstrating = false;
};
