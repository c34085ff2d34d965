/*
 * Loads skin prototypes by name and seats a mounted skin under its parent. LoadSelected reads the
 * stored name, tries it through LoadPrototype and falls back to the default skin. The caller
 * instantiates the prototype, then calls ApplyTransform on the copy.
 */
#include "player/PlayerSkin.h"

#include "platform/core/Object.h"
#include "platform/data/Resources.h"
#include "platform/data/Store.h"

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

platform::Object* PlayerSkin::LoadPrototype(const std::string& skinName, std::string& error) {
  platform::Object* prototype = platform::Resources::Load("CharacterSkins/" + skinName, error);
  // A template without the component on its root counts as a failed load, so LoadSelected can fall
  // back.
  if (prototype && !prototype->GetComponent<PlayerSkin>()) {
    error = "the skin \"CharacterSkins/" + skinName + "\" has no PlayerSkin on its root";
    return nullptr;
  }
  return prototype;
}

platform::Object* PlayerSkin::LoadSelected(std::string& worn, std::string& error) {
  worn = platform::Store::GetString(kSelectedSkinKey, kDefaultSkin);
  if (platform::Object* prototype = LoadPrototype(worn, error)) return prototype;
  // The default has just failed, so a second try is pointless; error already says why.
  if (worn == kDefaultSkin) return nullptr;
  const std::string stored = worn;
  worn = kDefaultSkin;
  std::string defaultError;
  platform::Object* prototype = LoadPrototype(worn, defaultError);
  // Set even when the default skin loads, so callers must judge success by the returned pointer,
  // not by an empty error.
  error = "Player skin \"" + stored + "\" cannot be loaded (" + error + "); " +
          (prototype ? "wearing \"" + worn + "\"" : "nor the default skin (" + defaultError + ")");
  return prototype;
}
