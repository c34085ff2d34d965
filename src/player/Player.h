#pragma once
// The player character: turns the finger's stroke into a rocket launch. Follows the pointer once it leaves the
// safe zone around the character, turns the body to the pointer's side and the head after it, then fires a rocket
// along the drawn path. Raises drawing-initiated, rocket-launched and rocket-exploded for the level manager, which
// counts the rockets and switches launching on and off.
#include <vector>

#include <glm/glm.hpp>

#include "characters/KillableCharacter.h"
#include "shared/GameTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/data/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/UIElement.h"
#include "player/AnimatorLookAt.h"
#include "player/FirstStrokeGuide.h"
#include "player/LineDrawer.h"
#include "player/PlayerSkin.h"
#include "player/Rocket.h"

class Player : public KillableCharacter {
  PLATFORM_TYPE(Player)
 public:
  static void Describe(platform::TypeBuilder<Player>& t);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void Die() override;

  // Mounts the stored skin (or the default one) and takes over its animator, head tracking and ragdoll; a skin
  // already worn is taken off first, so a skin chosen during play is worn at once.
  void LoadSkin();

  // Called by the level manager.
  void ActivateRocketLaunching();
  void DeactivateRocketLaunching();
  void SetAsOutOfAmmo();
  void UndoOutOfAmmo();
  void ShootingZoneClicked();
  // withGuide (the first level) also types the hand hint and lets its hand trace the level's guide line.
  void ShowShootingZoneHighlighter(bool withGuide);
  void SetRocketOverrideProperties(float strength, float range);

  // Listener of the level manager's OnEnemyDeath.
  void OnEnemyDeath(bool lastEnemy);
  // Listener of each launched rocket's OnExploded.
  void OnLaunchedRocketExplode(HitType hitType);

  platform::Ref<PlayerSkin> curSkin;
  // Editor-set.
  platform::Ref<LineDrawer> drawer;
  platform::Ref<platform::Transform> rocketLauncher;
  platform::Ref<platform::Transform> spawnPoint;
  platform::Template rocketTemplate;
  platform::Ref<platform::ParticleSystem> rocketMuzzlePS;
  platform::Ref<platform::Transform> safeZoneCenter;
  float safeZoneRadius = 1.0f;
  platform::Ref<platform::UIElement> safezoneHighlightUIE;
  platform::Ref<platform::UIElement> safeZoneHandUI;
  platform::Ref<FirstStrokeGuide> strokeGuide;
  // Shows, faintly, the path of the last rocket that did not win until the next launch or the level's end.
  platform::Ref<platform::LineRenderer> lastShotLine;
  // World units of path a stroke must draw beyond the safe zone to be a shot; a shorter one fades and costs
  // nothing, so a tap fires no rocket. Usually half a metre: a third of the safe zone.
  float minStrokeLength = 0.5f;
  ClipList rocketShootACs;
  ClipList killACs;
  ClipList victoryACs;

  // Raised when a stroke is released: its rocket leaves a quarter second later.
  platform::Event<> OnRocketLaunched;
  HitTypeEvent OnRocketExploded;
  // Raised once a stroke has drawn minStrokeLength beyond the safe zone: from then on its release fires.
  platform::Event<> OnDrawingInitiated;

  platform::Ref<Rocket> launchedRocket;
  platform::Ref<platform::Animator> myAnim;
  platform::Ref<AnimatorLookAt> myAnimLA;
  platform::Ref<platform::Camera> cam;
  bool lookingToRightDir = false;
  bool initialLookDirIsRight = false;
  platform::RoutineHandle rotatingEnum;
  bool canShoot = false;
  bool isDrawingPath = false;
  float camZDistanceToCenter = 0.0f;
  glm::vec3 mouseWorldPos{0.0f};
  glm::vec3 initialPathPoint{0.0f};
  bool drawingInitiated = false;
  bool curStrokeIsShot = false;  // the stroke under way has drawn enough to fire
  bool curSideBeforeStroke = false;  // lookingToRightDir when the stroke left the safe zone
  bool outOfAmmo = false;
  float rocketOverrideStrength = 0.0f;
  float rocketOverrideRange = 0.0f;
  std::vector<glm::vec3> curFlightPath;  // the path of the latest rocket

 private:
  void TakeOffSkin();
  void MountLauncher(platform::Transform* weaponPoint);
  void ShowHintOnPress();
  void ProjectPointer();
  void ContinueStroke();
  void TryInitiateStroke();
  void CheckStrokeIsShot();
  void ReleaseStroke();
  void DropStroke();
  glm::vec3 LaunchOrigin(const glm::vec3& start) const;
  void RotateBody(float yRot, float duration);
  void PrepareToLaunchRocket(const std::vector<glm::vec3>& path);
  void LaunchRocket(const std::vector<glm::vec3>& path);
  void TurnBack();
  void SubscribeToRocket(Rocket& rocket);
  void ShowLastShot();
  void ClearLastShot();
  void OnLevelOutcome();
  bool LevelIsOver() const;
  void HideIfVisible(const platform::Ref<platform::UIElement>& element) const;
  void UnsubscribeFromLevel();
};
