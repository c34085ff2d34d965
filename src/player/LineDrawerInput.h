#pragma once
// Hands the pointer, projected onto the drawing plane, to a line drawer while it is held: the strokes of a scene
// whose rockets come from a launcher rather than a player character. A press on a screen control draws nothing.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "player/LineDrawer.h"

class LineDrawerInput : public platform::Component {
  PLATFORM_TYPE(LineDrawerInput)
 public:
  static void Describe(platform::TypeBuilder<LineDrawerInput>& t);

  void Update() override;

  platform::Ref<LineDrawer> drawer;
  // World z of the plane the strokes are drawn on.
  float planeZ = 0.0f;
  bool curStroke = false;
};
