#pragma once
// The root of a player skin template: hands over the skin's animator, head tracking, weapon bone and ragdoll to
// the player character that mounts it.
#include <string>

#include <glm/glm.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Template.h"
#include "platform/data/TypeBuilder.h"
#include "player/AnimatorLookAt.h"

class PlayerSkin : public platform::Component {
  PLATFORM_TYPE(PlayerSkin)
 public:
  static void Describe(platform::TypeBuilder<PlayerSkin>& t);

  // The stored name of the chosen skin, and the skin worn when none is chosen or the chosen one is gone.
  static constexpr const char* kSelectedSkinKey = "SELECTED_CHARACTER_SKIN";
  static constexpr const char* kDefaultSkin = "FBI";

  // The prototype of the skin of that name in "CharacterSkins/", or null with `error` saying why. A name that
  // would leave the folder loads nothing.
  static platform::Object* LoadPrototype(const std::string& skinName, std::string& error);
  // The prototype of the stored skin, else of the default skin, with the name of the one found in `worn`;
  // `error` says why the stored one was passed over. Null when neither loads.
  static platform::Object* LoadSelected(std::string& worn, std::string& error);

  // Places the skin under the player character: settle position and scale, no rotation.
  void ApplyTransform();
  platform::Animator* GetAnimator() const { return myAnim.Get(); }
  AnimatorLookAt* GetAnimLookAt() const { return myAnimLookAt.Get(); }
  platform::Transform* GetWeaponPoint() const { return weaponPoint.Get(); }
  const platform::Template& GetRagdoll() const { return myRagdoll; }

  // Editor-set.
  glm::vec3 settleLocalPosition{0.0f};
  glm::vec3 settleLocalScale{1.0f};
  platform::Ref<platform::Transform> weaponPoint;
  platform::Ref<platform::Animator> myAnim;
  platform::Ref<AnimatorLookAt> myAnimLookAt;
  platform::Template myRagdoll;
};
