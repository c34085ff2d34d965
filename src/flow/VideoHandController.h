#pragma once
// A hand marker that follows the pointer, for recording videos of play: a tap of left Alt shows it and the next
// one hides it. Alt+Enter (full screen) is not a tap: Alt held with any other key switches nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIElement.h"

class VideoHandController : public platform::Component {
  PLATFORM_TYPE(VideoHandController)
 public:
  static void Describe(platform::TypeBuilder<VideoHandController>& t);

  void Start() override;
  void Update() override;

  // Set by the data. The hand's canvas, drawn by its camera at the plane distance (or over the screen).
  platform::Ref<platform::Canvas> canvas;
  // The marker; carries the UIElement that shows and hides it.
  platform::Ref<platform::RectTransform> hand;
  bool handVisible = false;

  // Fetched on the first frame.
  platform::Ref<platform::UIElement> handUIE;
  // The canvas's camera; none for a canvas drawn over the screen, whose world units are screen pixels.
  platform::Ref<platform::Camera> cam;

 private:
  platform::Camera* CanvasCamera();
  void FollowPointer();
  bool AltTapped();
  void SwitchHand();

  bool curAltAlone = false;
  bool lastAltHeld = false;
};
