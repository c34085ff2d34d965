/*
 * Resolves a scene name to a JSON file under the assets' scenes folder and loads it only if that
 * file exists.
 */
#include "gallery/SceneLink.h"

#include <filesystem>
#include <system_error>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/data/Assets.h"

PLATFORM_REGISTER(SceneLink)

void SceneLink::Describe(platform::TypeBuilder<SceneLink>& t) {
  t.Field("scene", &SceneLink::scene).Method("Open", &SceneLink::Open);
}

void SceneLink::Open() {
  const auto path = platform::Assets::Resolve(platform::Assets::Root() / "scenes", scene, ".json");
  std::error_code error;
  // The path is tested before it is dereferenced. With the error code, a failed file check counts
  // as a missing scene instead of throwing.
  if (!path || !std::filesystem::exists(*path, error)) {
    platform::Log::Error("SceneLink on '" + GetObject().Name() + "': no scene \"" + scene + "\" in the scenes folder");
    return;
  }
  platform::Engine::Instance().Scenes().LoadScene(path->string());
}
