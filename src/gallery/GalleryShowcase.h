#pragma once
// Drives the gallery scene, the visual check of the presentation layer: the character cycles its clips,
// the pointer draws a line, screen elements come and go, a bar fills, buttons flash and switch fog.
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"

class GalleryShowcase : public platform::Component {
  PLATFORM_TYPE(GalleryShowcase)
 public:
  static void Describe(platform::TypeBuilder<GalleryShowcase>& t);

  void Update() override;
  void Flash();
  void ToggleFog();
  void NextClip();

  // Where the pointer meets the level's plane (z = 0), for the line and the character's gaze.
  static glm::vec3 PointerOnPlane();

  platform::Ref<platform::Animator> character;
  std::vector<std::string> triggers;
  float clipInterval = 3.0f;
  platform::Ref<platform::LineRenderer> line;
  platform::Ref<platform::UIElementGroup> panel;
  float panelInterval = 2.5f;
  platform::Ref<platform::Image> linearBar;
  platform::Ref<platform::Image> radialBar;
  platform::Ref<platform::Text> caption;

 private:
  void DrawWithPointer();
  void CyclePanel();

  size_t curTrigger = 0;
  float lastClipTime = 0.0f;
  float lastPanelTime = 0.0f;
  float curFlash = 0.0f;
};
