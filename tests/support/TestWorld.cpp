/*
 * Gives a test its own engine and temporary folder, and passes scenes to the engine as files in
 * that folder. The test loads a scene, steps frames by hand and finds objects by slash-separated
 * paths.
 */
#include "support/TestWorld.h"

#include <fstream>
#include <random>

#include "platform/core/Scene.h"
#include "platform/data/SceneReader.h"

namespace testing_support {

std::filesystem::path MakeTempDir(const std::string& prefix) {
  std::random_device device;
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(device()) + std::to_string(device()));
  std::filesystem::create_directories(dir);
  return dir;
}

TestWorld::TestWorld() : myTempDir(MakeTempDir("pathblast-test")) {
  platform::Log::SetConsole(false);
  myEngine = std::make_unique<platform::Engine>();
}

TestWorld::~TestWorld() {
  myEngine.reset();
  mySystems.clear();
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(myTempDir, ignored);
}

app::GameSystems& TestWorld::Run(app::GameSystemsDesc systems) {
  return *mySystems.emplace_back(std::make_unique<app::GameSystems>(*myEngine, std::move(systems)));
}

bool TestWorld::Load(const nlohmann::json& scene, const std::string& file) {
  const std::filesystem::path path = myTempDir / file;
  {
    // The inner scope closes the file, so the whole text is on disk before the loader reads it.
    std::ofstream out(path);
    out << scene.dump(2);
  }
  platform::SceneManager& scenes = myEngine->Scenes();
  const std::string before = scenes.GetActiveScene().Path();
  scenes.LoadScene(path.string());
  scenes.ProcessLoads();
  // Success is read from the active scene's path. Loading the file that is already active gives
  // false, because before and after would look the same.
  return scenes.GetActiveScene().Path() == path.string() && before != path.string();
}

void TestWorld::Frames(int count, float frameTime) {
  for (int i = 0; i < count; ++i) myEngine->Frame(frameTime);
}

platform::Object* TestWorld::Find(const std::string& path) {
  const size_t slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& root : myEngine->Scenes().GetActiveScene().Roots()) {
    // For "Holder/A" the head is "Holder" and "A" is looked up below it. A root without that child
    // is passed over, so a later root of the same name can still match.
    if (root->Name() != head) continue;
    if (slash == std::string::npos) return root.get();
    if (platform::Transform* found = root->GetTransform().Find(path.substr(slash + 1))) return &found->GetObject();
  }
  return nullptr;
}

}  // namespace testing_support
