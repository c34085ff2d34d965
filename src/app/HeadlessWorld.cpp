/*
 * Builds a run from process-wide parts: it seeds the shared random state, then replaces whatever
 * store is open with one in a temporary folder. Engine and systems come after that, so they start
 * on the new store. On the way down the store is closed before its folder is deleted.
 */
#include "app/HeadlessWorld.h"

#include <unistd.h>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/data/Store.h"

namespace app {
namespace {

std::filesystem::path TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pathblast-run-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place. On failure the path is empty, which the
  // destructor tests before it deletes anything.
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace

HeadlessWorld::HeadlessWorld(unsigned seed, GameSystemsDesc systems) : myStoreFolder(TemporaryFolder()) {
  platform::Random::InitState(seed);
  platform::Store::Close();
  platform::Store::Open(myStoreFolder);
  myEngine = std::make_unique<platform::Engine>();
  systems.input = &myInput;
  mySystems = std::make_unique<GameSystems>(*myEngine, std::move(systems));
}

// The scenes let go of voices and bodies before the systems go.
HeadlessWorld::~HeadlessWorld() {
  myEngine.reset();
  mySystems.reset();
  platform::Store::Close();
  std::error_code ignored;
  if (!myStoreFolder.empty()) std::filesystem::remove_all(myStoreFolder, ignored);
}

bool HeadlessWorld::Load(const std::filesystem::path& scene) {
  platform::SceneManager& scenes = myEngine->Scenes();
  scenes.LoadBuildList("build.json");
  scenes.LoadScene(scene.string());
  scenes.ProcessLoads();
  // A failed load shows as an active scene with another path.
  return scenes.GetActiveScene().Path() == scene.string();
}

void HeadlessWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) myEngine->Frame(kFrameTime);
}

}  // namespace app
