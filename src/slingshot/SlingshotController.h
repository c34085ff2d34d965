#pragma once
// The second way to play: a drag aims a slingshot. While the finger is down the drag changes the launch velocity,
// the pouch draws back, the level camera zooms out and the ballistic path is previewed up to the floor or the
// first obstacle; on release the waiting throwable flies exactly the previewed points and the pouch springs back.
// The next throwable is loaded when the last one has exploded. A level manager counts its shots like rockets.
#include <vector>

#include <glm/glm.hpp>

#include "camera/Cam.h"
#include "shared/GameTypes.h"
#include "platform/data/LayerSet.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/UIElement.h"
#include "slingshot/Throwable.h"
#include "slingshot/Trajectory.h"

class SlingshotController : public platform::Component {
  PLATFORM_TYPE(SlingshotController)
 public:
  static void Describe(platform::TypeBuilder<SlingshotController>& t);

  void Start() override;
  void Update() override;

  // The level's launch control: while off a press starts no aim, and an aim under way is called off.
  void ActivateLaunching();
  void DeactivateLaunching();
  bool IsAiming() const { return isAiming; }
  // The points the next shot flies, while aiming.
  const std::vector<glm::vec3>& PreviewPoints() const { return pathPoints; }
  int PreviewCount() const { return curPreviewCount; }

  // Set by the data.
  std::vector<platform::Ref<platform::LineRenderer>> lines;
  std::vector<platform::Ref<platform::Transform>> lineStartPoints;
  std::vector<platform::Ref<platform::Transform>> lineEndPoints;
  platform::Template projectileTemplate;
  platform::Ref<platform::Transform> handle;
  float handleSensitivity = 0.1f;
  float chargingZPos = -0.6f;
  glm::vec3 handleNormalPos{0.0f, 2.0f, 0.423f};
  platform::Ref<Cam> cam;
  float chargingDuration = 2.0f;
  float shootingDuration = 2.0f;
  platform::AnimationCurve chargingCurve;
  platform::AnimationCurve shootingCurve;
  platform::Ref<platform::LineRenderer> trajectoryLine;
  platform::Ref<platform::Transform> slingStartPoint;
  int trajectoryVerts = 20;
  glm::vec3 initialTrajectoryVelocity{5.0f, 5.0f, 0.0f};
  float gravity = 10.0f;
  float lowestY = 0.0f;
  // Seconds of flight previewed when the throw never comes down to lowestY.
  float previewHorizon = 3.0f;
  platform::LayerSet trajectoryLM;
  // Velocity added per whole screen width (x) and height (y) dragged; the same drag gives the same shot at any
  // frame rate.
  glm::vec2 aimSpeed{20.0f, 20.0f};
  glm::vec3 minTrajVelocity{0.0f};
  glm::vec3 maxTrajVelocity{20.0f, 20.0f, 0.0f};
  // How to aim, shown until the first aim.
  platform::Ref<platform::UIElement> aimHint;

  // A shot left the sling; its throwable exploded (or went without a blast: Normal).
  platform::Event<> OnThrowableLaunched;
  HitTypeEvent OnThrowableExploded;
  platform::Event<> OnAimStarted;

  // Run-time state.
  glm::vec3 curTrajVelocity{0.0f};
  glm::vec3 curHandlePosition{0.0f};
  glm::vec3 deltaPosition{0.0f};
  bool isAiming = false;
  std::vector<glm::vec3> pathPoints;
  glm::vec2 lastMousePos{0.0f};
  platform::Ref<Throwable> projectile;
  bool charging = false;
  float chargeStartTime = 0.0f;
  float chargeStartZ = 0.0f;
  bool shooting = false;
  float shootingStartTime = 0.0f;
  glm::vec3 shootingStartPos{0.0f};
  bool launchingActive = true;
  int curPreviewCount = 0;
  // The throwable shot last, until its blast is reported.
  platform::Ref<Throwable> curFlying;
  bool curAwaitingBlast = false;

 private:
  void SpawnProjectile();
  void OnCurrentProjectileExploded(HitType hitType);
  void WatchFlight();
  bool PressStartsAim() const;
  void BeginAim();
  void Aim();
  void UpdatePreview();
  void Shoot();
  void CancelAim();
  void AnimatePouch();
  void UpdateBands();
  void ShowPreview(int count);
  Trajectory CurrentTrajectory() const;
};
