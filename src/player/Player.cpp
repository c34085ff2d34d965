#include "player/Player.h"

#include <memory>
#include <string>

#include "camera/Cam.h"
#include "camera/GlobalCamMan.h"
#include "level/LevelManager.h"
#include "platform/audio/AudioClipSerializer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "utilities/CompactCouroutines.h"
#include "utilities/MotionEquations.h"

PLATFORM_REGISTER(Player)

namespace {
constexpr float kTurnDuration = 0.25f;
constexpr float kGlanceDuration = 0.25f;
constexpr float kHoldDuration = 0.25f;
constexpr float kLookAtFadeIn = 0.25f;
constexpr float kRightYaw = 90.0f;
constexpr float kLeftYaw = 270.0f;
constexpr float kCameraYaw = 180.0f;
constexpr int kEasePower = 2;
constexpr float kLaunchShakePower = 0.05f;
constexpr float kLaunchShakeDuration = 0.1f;
constexpr float kShortStrokeFade = 0.3f;
const TeskUtilities::FloatRange kShootVolume{0.5f, 0.75f};
const TeskUtilities::FloatRange kShootPitch{1.1f, 1.4f};

bool FacesPositiveX(float yaw) { return yaw > 0.0f && yaw < 180.0f; }

float SideYaw(bool right) { return right ? kRightYaw : kLeftYaw; }

// Normalised linear interpolation along the shorter way round.
glm::quat Nlerp(const glm::quat& from, glm::quat to, float t) {
  if (glm::dot(from, to) < 0.0f) to = -to;
  return glm::normalize(from * (1.0f - t) + to * t);
}

}  // namespace

void Player::Describe(platform::TypeBuilder<Player>& t) {
  t.Base<KillableCharacter>()
      .Field("drawer", &Player::drawer)
      .Field("rocketLauncher", &Player::rocketLauncher)
      .Field("spawnPoint", &Player::spawnPoint)
      .Field("rocketTemplate", &Player::rocketTemplate)
      .Field("rocketMuzzlePS", &Player::rocketMuzzlePS)
      .Field("safeZoneCenter", &Player::safeZoneCenter)
      .Field("safeZoneRadius", &Player::safeZoneRadius, {0, 1e4})
      .Unit("m")
      .Field("safezoneHighlightUIE", &Player::safezoneHighlightUIE)
      .Field("safeZoneHandUI", &Player::safeZoneHandUI)
      .Field("strokeGuide", &Player::strokeGuide)
      .Field("lastShotLine", &Player::lastShotLine)
      .Field("minStrokeLength", &Player::minStrokeLength, {0, 100})
      .Unit("m")
      .Field("rocketShootACs", &Player::rocketShootACs)
      .Field("killACs", &Player::killACs)
      .Field("victoryACs", &Player::victoryACs)
      .NamedEvent("OnRocketLaunched", &Player::OnRocketLaunched)
      .NamedEvent("OnRocketExploded", &Player::OnRocketExploded)
      .NamedEvent("OnDrawingInitiated", &Player::OnDrawingInitiated)
      .Method("ActivateRocketLaunching", &Player::ActivateRocketLaunching)
      .Method("DeactivateRocketLaunching", &Player::DeactivateRocketLaunching)
      .Method("SetAsOutOfAmmo", &Player::SetAsOutOfAmmo)
      .Method("UndoOutOfAmmo", &Player::UndoOutOfAmmo)
      .Method("ShootingZoneClicked", &Player::ShootingZoneClicked);
}

void Player::Start() {
  KillableCharacter::Start();
  LoadSkin();
  cam = platform::Camera::Main();
  if (!cam) {
    platform::Log::Error("Player on '" + GetObject().Name() + "' found no main camera; strokes cannot be followed");
  }
  lookingToRightDir = initialLookDirIsRight = FacesPositiveX(GetTransform().EulerAngles().y);
  if (LevelManager::Instance) {
    LevelManager::Instance->OnEnemyDeath.Add(this, &Player::OnEnemyDeath);
    LevelManager::Instance->OnOutcomeChanged.Add(this, &Player::OnLevelOutcome);
  }
}

// A dead character keeps the skin it fell in; the next level dresses it in the new one.
void Player::LoadSkin() {
  if (dead) return;
  std::string worn;
  std::string error;
  platform::Object* prototype = PlayerSkin::LoadSelected(worn, error);
  if (!error.empty()) platform::Log::Error(error);
  if (!prototype) {
    platform::Log::Error("Player on '" + GetObject().Name() + "' runs without a skin");
    return;
  }
  TakeOffSkin();
  platform::Object* copy = platform::Instantiate(*prototype, &GetTransform());
  curSkin = copy ? copy->GetComponent<PlayerSkin>() : nullptr;
  if (!curSkin) return;
  curSkin->ApplyTransform();
  ragdoll = curSkin->GetRagdoll();
  myAnim = curSkin->GetAnimator();
  myAnimLA = curSkin->GetAnimLookAt();
  MountLauncher(curSkin->GetWeaponPoint());
}

// The launcher hangs on the old skin's hand: it comes back to the body before that skin goes.
void Player::TakeOffSkin() {
  if (!curSkin) return;
  if (rocketLauncher) rocketLauncher->SetParent(&GetTransform(), false);
  platform::Object& old = curSkin->GetObject();
  old.SetActive(false);
  platform::Destroy(&old);
  curSkin.Reset();
}

// From here on the launcher follows the hand of the skin's animation.
void Player::MountLauncher(platform::Transform* weaponPoint) {
  if (!rocketLauncher || !weaponPoint) return;
  rocketLauncher->SetParent(weaponPoint, false);
  rocketLauncher->SetLocalPosition(glm::vec3(0.0f));
  rocketLauncher->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  rocketLauncher->SetLocalScale(glm::vec3(1.0f));
}

void Player::Update() {
  KillableCharacter::Update();
  if (dead) return;
  ShowHintOnPress();
  if (!isDrawingPath || !cam) return;
  ProjectPointer();
  if (drawingInitiated) {
    ContinueStroke();
  } else {
    TryInitiateStroke();
  }
  if (platform::Input::GetPointerUp()) ReleaseStroke();
}

// A press anywhere while launching is possible brings the hint back.
void Player::ShowHintOnPress() {
  if (!canShoot || !platform::Input::GetPointerDown() || isDrawingPath) return;
  if (safezoneHighlightUIE && !safezoneHighlightUIE->IsVisible()) safezoneHighlightUIE->Show(true);
}

// A scripted point of the drawing plane (a proof, a replay) is read as it is: through the screen it would come back
// rounded differently at each screen shape. A finger's goes through the camera at rest, at its distance now: the
// framing moves the camera when the screen turns.
void Player::ProjectPointer() {
  if (const std::optional<glm::vec2> onPlane = platform::Input::PointerLevelPoint()) {
    mouseWorldPos = glm::vec3(*onPlane, 0.0f);
    return;
  }
  camZDistanceToCenter = -Cam::RestPosition(*cam).z;
  mouseWorldPos = Cam::ScreenToPlane(*cam, platform::Input::PointerPosition());
}

void Player::ContinueStroke() {
  if (drawer) drawer->Draw(mouseWorldPos);
  const bool pointerOnRight = mouseWorldPos.x - GetTransform().Position().x > 0.0f;
  if (pointerOnRight != lookingToRightDir) RotateBody(SideYaw(pointerOnRight), kTurnDuration);
  if (myAnimLA) myAnimLA->LookAtPosition(mouseWorldPos);
  CheckStrokeIsShot();
}

// The path starts at the launcher, so the line shows the whole flight, the leg to the pointer included.
void Player::TryInitiateStroke() {
  const glm::vec3 center = safeZoneCenter ? safeZoneCenter->Position() : GetTransform().Position();
  if (glm::distance(center, mouseWorldPos) <= safeZoneRadius) return;
  initialPathPoint = mouseWorldPos;
  if (myAnimLA) myAnimLA->StartLookingAt(mouseWorldPos, kLookAtFadeIn);
  drawingInitiated = true;
  curStrokeIsShot = false;
  curSideBeforeStroke = lookingToRightDir;
  if (drawer) {
    drawer->Clear();
    drawer->Draw(LaunchOrigin(mouseWorldPos));
    drawer->Draw(mouseWorldPos);
  }
  CheckStrokeIsShot();
}

// Measured along the drawn points from where the stroke left the safe zone, so a tap, or a finger that rolls
// a little, is no shot. Drawing-initiated waits for it: the hints and the tutorial follow the shots.
void Player::CheckStrokeIsShot() {
  if (curStrokeIsShot || !drawer || drawer->PathLength(1) < minStrokeLength) return;
  curStrokeIsShot = true;
  HideIfVisible(safeZoneHandUI);
  OnDrawingInitiated.Invoke();
}

// A press that lifts inside the safe zone launches nothing; either way the next press must leave it again.
void Player::ReleaseStroke() {
  isDrawingPath = false;
  if (!drawingInitiated) return;
  drawingInitiated = false;
  if (!drawer) return;
  drawer->StopDrawing();
  if (!curStrokeIsShot) {
    DropStroke();
    return;
  }
  const std::vector<glm::vec3> path = drawer->GetPath();
  // The rocket counts from the release, not from its launch a moment later: a second stroke in between must
  // find it spent.
  OnRocketLaunched.Invoke();
  PrepareToLaunchRocket(path);
}

// Too short to be meant: the line fades where it was drawn, and the body goes back to the side it faced before
// the stroke (a launch still on its way keeps its turn).
void Player::DropStroke() {
  drawer->FadeOut(kShortStrokeFade);
  if (lookingToRightDir != curSideBeforeStroke) RotateBody(SideYaw(curSideBeforeStroke), kTurnDuration);
  if (myAnimLA) myAnimLA->StopLookingAt();
}

// Where the rocket of a stroke that left the safe zone at `start` will be made: the spawn point as it stands once
// the body faces that side (it turns there before the launch), on the drawing plane.
glm::vec3 Player::LaunchOrigin(const glm::vec3& start) const {
  const platform::Transform& body = GetTransform();
  const platform::Transform& origin = spawnPoint ? *spawnPoint : body;
  const glm::vec3 angles = body.EulerAngles();
  const glm::quat facing =
      platform::Transform::EulerToQuat({angles.x, SideYaw(start.x > body.Position().x), angles.z});
  glm::vec3 point =
      body.Position() + facing * glm::inverse(body.Rotation()) * (origin.Position() - body.Position());
  point.z = start.z;
  return point;
}

void Player::RotateBody(float yRot, float duration) {
  if (rotatingEnum) StopCoroutine(rotatingEnum);
  platform::Transform& body = GetTransform();
  const glm::quat start = body.Rotation();
  const glm::vec3 angles = body.EulerAngles();
  const glm::quat target = platform::Transform::EulerToQuat({angles.x, yRot, angles.z});
  platform::Ref<platform::Transform> bodyRef = &body;
  rotatingEnum = StartCoroutine(TeskUtilities::CompactCouroutines::CompactCoroutine(
      0.0f, duration,
      [bodyRef, start, target](float t) {
        if (bodyRef) bodyRef->SetRotation(Nlerp(start, target, TeskUtilities::MotionEquations::EaseOut(t, kEasePower)));
      },
      {},
      [bodyRef, target] {
        if (bodyRef) bodyRef->SetRotation(target);
      }));
  lookingToRightDir = yRot > 89.0f && yRot < 91.0f;
}

void Player::PrepareToLaunchRocket(const std::vector<glm::vec3>& path) {
  RotateBody(SideYaw(initialPathPoint.x > GetTransform().Position().x), kTurnDuration);
  // The head glances from where the finger lifted back to where the rocket will start its flight.
  const glm::vec3 from = mouseWorldPos;
  const glm::vec3 to = path.empty() ? mouseWorldPos : path.front();
  TeskUtilities::CompactCouroutines::StartCompactCoroutine(
      *this, 0.0f, kGlanceDuration,
      [this, from, to](float t) {
        if (myAnimLA) myAnimLA->LookAtPosition(glm::mix(from, to, t));
      },
      {},
      [this, path] {
        LaunchRocket(path);
        TeskUtilities::CompactCouroutines::StartCompactCoroutine(*this, 0.0f, kHoldDuration, {}, {},
                                                                 [this] { TurnBack(); });
      });
}

void Player::TurnBack() {
  RotateBody(SideYaw(initialLookDirIsRight), kTurnDuration);
  if (myAnimLA) myAnimLA->StopLookingAt();
}

void Player::LaunchRocket(const std::vector<glm::vec3>& path) {
  const platform::Transform& origin = spawnPoint ? *spawnPoint : GetTransform();
  launchedRocket = Rocket::Create(rocketTemplate, origin, "Player on '" + GetObject().Name() + "'");
  if (!launchedRocket) return;
  if (rocketOverrideStrength > 0.0f) launchedRocket->AdjustBombStrength(rocketOverrideStrength);
  if (rocketOverrideRange > 0.0f) launchedRocket->AdjustBombRange(rocketOverrideRange);
  SubscribeToRocket(*launchedRocket);
  // The line began where the launcher was expected; the flight begins where the rocket really is, and the line
  // follows unless a new stroke has taken it.
  curFlightPath.assign(path.begin(), path.end());
  if (!curFlightPath.empty()) curFlightPath.front() = origin.Position();
  if (drawer && !drawer->IsDrawing()) drawer->MoveFirstPoint(origin.Position());
  ClearLastShot();
  launchedRocket->LaunchInPath(curFlightPath);
  if (rocketMuzzlePS) rocketMuzzlePS->Play();
  GlobalCamMan::Shake(kLaunchShakePower, kLaunchShakeDuration);
  if (TeskUtilities::SFXPlayer::Instance) {
    TeskUtilities::SFXPlayer::Instance->PlayRandomClip(rocketShootACs, kShootVolume, kShootPitch);
  }
  HideIfVisible(safezoneHighlightUIE);
}

// Several rockets may fly at once, so each one's listener knows its own rocket and leaves that rocket's list.
void Player::SubscribeToRocket(Rocket& rocket) {
  platform::Ref<Rocket> rocketRef = &rocket;
  auto listenerId = std::make_shared<int>(0);
  *listenerId = rocket.OnExploded.Add(
      [this, rocketRef, listenerId](HitType hitType) {
        if (rocketRef) rocketRef->OnExploded.Remove(*listenerId);
        // Only the latest rocket's path is the last shot; one launched before it has been superseded.
        if (rocketRef == launchedRocket) ShowLastShot();
        OnLaunchedRocketExplode(hitType);
      },
      Life());
}

// Reported after the blast's victims died, so a rocket that won finds the level over and leaves no trace.
void Player::ShowLastShot() {
  if (lastShotLine && !LevelIsOver()) lastShotLine->SetPositions(curFlightPath);
}

void Player::ClearLastShot() {
  if (lastShotLine) lastShotLine->SetPositionCount(0);
}

void Player::OnLevelOutcome() {
  if (LevelIsOver()) ClearLastShot();
}

// Won, or lost with the hero: no shot follows. Out of rockets the path stays for an extra rocket to learn from.
bool Player::LevelIsOver() const {
  if (dead) return true;
  if (!LevelManager::Instance) return false;
  const LevelOutcome outcome = LevelManager::Instance->Outcome();
  return outcome.IsWinning() || outcome.loss == LevelOutcome::Loss::HeroDied;
}

void Player::OnLaunchedRocketExplode(HitType hitType) {
  // A stroke under way keeps its line; otherwise the exploded rocket's line goes.
  if (drawer && !drawer->IsDrawing()) drawer->Clear();
  OnRocketExploded.Invoke(hitType);
}

void Player::ActivateRocketLaunching() {
  if (outOfAmmo) return;
  if (drawer) drawer->ChangeActiveState(true);
  canShoot = true;
}

void Player::DeactivateRocketLaunching() {
  if (drawer) {
    drawer->ChangeActiveState(false);
    drawer->Clear();
  }
  canShoot = false;
  if (!isDrawingPath) return;
  isDrawingPath = false;
  // The cut stroke is over: the next one must leave the safe zone again.
  drawingInitiated = false;
  RotateBody(SideYaw(initialLookDirIsRight), kTurnDuration);
  if (myAnimLA) myAnimLA->StopLookingAt();
}

void Player::SetAsOutOfAmmo() {
  outOfAmmo = true;
  HideIfVisible(safezoneHighlightUIE);
}

void Player::UndoOutOfAmmo() {
  outOfAmmo = false;
  ActivateRocketLaunching();
}

// Only a press that goes down now, while launching is allowed, begins a stroke: one held across a level load or
// from a screen that has since closed went down elsewhere, and a press on a screen control never reaches the zone.
void Player::ShootingZoneClicked() {
  if (canShoot && platform::Input::GetPointerDown()) isDrawingPath = true;
}

// Shown with the level's instructions, which take the hand hint's place (one instruction at a time), except on the
// first level, whose hint shows how a stroke is drawn.
void Player::ShowShootingZoneHighlighter(bool withGuide) {
  if (safezoneHighlightUIE) safezoneHighlightUIE->Show(false);
  if (!withGuide || !strokeGuide) {
    HideIfVisible(safeZoneHandUI);
    return;
  }
  if (safeZoneHandUI) safeZoneHandUI->Show(false);
  const platform::Object* guide = LevelManager::Instance ? LevelManager::Instance->lineGuide.Get() : nullptr;
  strokeGuide->Play(guide ? guide->GetComponent<platform::LineRenderer>() : nullptr);
}

void Player::SetRocketOverrideProperties(float strength, float range) {
  rocketOverrideStrength = strength;
  rocketOverrideRange = range;
}

void Player::OnEnemyDeath(bool lastEnemy) {
  if (!lastEnemy) {
    PlayRandom(killACs, 1.0f, 1.0f);
    return;
  }
  if (myAnim) myAnim->SetTrigger("Dance");
  RotateBody(kCameraYaw, kTurnDuration);
  HideIfVisible(safezoneHighlightUIE);
  PlayRandom(victoryACs, 1.0f, 1.0f);
}

void Player::OnDisable() { UnsubscribeFromLevel(); }

void Player::Die() {
  if (dead || invincible) return;
  PlayRandom(deathACs, 1.0f, 1.0f);
  if (LevelManager::Instance) LevelManager::Instance->PlayerDied(false);
  HideIfVisible(safezoneHighlightUIE);
  UnsubscribeFromLevel();
  // A dead character launches nothing, even when it has no ragdoll and stays in the scene.
  StopAllCoroutines();
  KillableCharacter::Die();
}

void Player::HideIfVisible(const platform::Ref<platform::UIElement>& element) const {
  if (element && element->IsVisible()) element->Hide(true);
}

void Player::UnsubscribeFromLevel() {
  if (!LevelManager::Instance) return;
  LevelManager::Instance->OnEnemyDeath.Remove(this, &Player::OnEnemyDeath);
  LevelManager::Instance->OnOutcomeChanged.Remove(this, &Player::OnLevelOutcome);
}
