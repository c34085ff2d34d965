#include "player/Player.h"

#include <memory>
#include <string>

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
      .Field("safezoneHighlightUIE", &Player::safezoneHighlightUIE)
      .Field("safeZoneHandUI", &Player::safeZoneHandUI)
      .Field("strokeGuide", &Player::strokeGuide)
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
  if (cam) {
    camZDistanceToCenter = -cam->GetTransform().Position().z;
  } else {
    platform::Log::Error("Player on '" + GetObject().Name() + "' found no main camera; strokes cannot be followed");
  }
  lookingToRightDir = initialLookDirIsRight = FacesPositiveX(GetTransform().EulerAngles().y);
  if (LevelManager::Instance) LevelManager::Instance->OnEnemyDeath.Add(this, &Player::OnEnemyDeath);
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
}

// A press anywhere while launching is possible brings the hint back.
void Player::ShowHintOnPress() {
  if (!canShoot || !platform::Input::GetPointerDown() || isDrawingPath) return;
  if (safezoneHighlightUIE && !safezoneHighlightUIE->IsVisible()) safezoneHighlightUIE->Show(true);
}

// A scripted point of the drawing plane (a proof, a replay) is read as it is: through the screen it would come back
// rounded differently at each screen shape.
void Player::ProjectPointer() {
  if (const std::optional<glm::vec2> onPlane = platform::Input::PointerLevelPoint()) {
    mouseWorldPos = glm::vec3(*onPlane, 0.0f);
    return;
  }
  const glm::vec2 pointer = platform::Input::PointerPosition();
  mouseWorldPos = cam->ScreenToWorldPoint({pointer.x, pointer.y, camZDistanceToCenter});
}

void Player::ContinueStroke() {
  if (drawer) drawer->Draw(mouseWorldPos);
  const bool pointerOnRight = mouseWorldPos.x - GetTransform().Position().x > 0.0f;
  if (pointerOnRight != lookingToRightDir) RotateBody(SideYaw(pointerOnRight), kTurnDuration);
  if (myAnimLA) myAnimLA->LookAtPosition(mouseWorldPos);
  if (!platform::Input::GetPointerUp()) return;
  drawingInitiated = false;
  isDrawingPath = false;
  if (!drawer) return;
  drawer->StopDrawing();
  const std::vector<glm::vec3> path = drawer->GetPath();
  // The rocket counts from the release, not from its launch a moment later: a second stroke in between must
  // find it spent.
  OnRocketLaunched.Invoke();
  PrepareToLaunchRocket(path);
}

// The path starts at the launcher, so the line shows the whole flight, the leg to the pointer included.
void Player::TryInitiateStroke() {
  const glm::vec3 center = safeZoneCenter ? safeZoneCenter->Position() : GetTransform().Position();
  if (glm::distance(center, mouseWorldPos) > safeZoneRadius) {
    initialPathPoint = mouseWorldPos;
    if (myAnimLA) myAnimLA->StartLookingAt(mouseWorldPos, kLookAtFadeIn);
    drawingInitiated = true;
    if (drawer) {
      drawer->Clear();
      drawer->Draw(LaunchOrigin(mouseWorldPos));
      drawer->Draw(mouseWorldPos);
    }
    HideIfVisible(safeZoneHandUI);
    OnDrawingInitiated.Invoke();
  }
  if (!platform::Input::GetPointerUp()) return;
  isDrawingPath = false;
  // Lifted in the very frame the stroke began: nothing was drawn, so nothing flies, and the next press must
  // leave the safe zone again.
  if (!drawingInitiated) return;
  drawingInitiated = false;
  if (myAnimLA) myAnimLA->StopLookingAt();
  if (drawer) {
    drawer->StopDrawing();
    drawer->Clear();
  }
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
  std::vector<glm::vec3> flight = path;
  if (!flight.empty()) flight.front() = origin.Position();
  if (drawer && !drawer->IsDrawing()) drawer->MoveFirstPoint(origin.Position());
  launchedRocket->LaunchInPath(flight);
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
        OnLaunchedRocketExplode(hitType);
      },
      Life());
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

void Player::ShootingZoneClicked() {
  if (canShoot) isDrawingPath = true;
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
  if (LevelManager::Instance) LevelManager::Instance->OnEnemyDeath.Remove(this, &Player::OnEnemyDeath);
}
