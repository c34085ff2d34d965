#include "player/PlayerSkin.h"

PLATFORM_REGISTER(PlayerSkin)

void PlayerSkin::Describe(platform::TypeBuilder<PlayerSkin>& t) {
  t.Field("settleLocalPosition", &PlayerSkin::settleLocalPosition)
      .Field("settleLocalScale", &PlayerSkin::settleLocalScale)
      .Field("weaponPoint", &PlayerSkin::weaponPoint)
      .Field("myAnim", &PlayerSkin::myAnim)
      .Field("myAnimLookAt", &PlayerSkin::myAnimLookAt)
      .Field("myRagdoll", &PlayerSkin::myRagdoll)
      .Method("ApplyTransform", &PlayerSkin::ApplyTransform);
}

void PlayerSkin::ApplyTransform() {
  platform::Transform& transform = GetTransform();
  transform.SetLocalPosition(settleLocalPosition);
  transform.SetLocalScale(settleLocalScale);
  transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}
