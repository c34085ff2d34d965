// Any bytes as store.json (and, from the second half of the input, as its previous copy): the store must
// open, set the bad file aside, save, and read back what it saved. Then the game starts on what was loaded, with the
// input's own maps laid over it whatever its checksum (so that mutated values reach the game, not only the
// store's refusal), as a player's game starts: the splash with the game manager, its shop and coin bar, the saved
// level, its level map opened and closed, and a move to the next one; every value the game reads from the store must
// then lie within its range.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "app/FirstScene.h"
#include "app/HeadlessWorld.h"
#include "casualkit/Consumable.h"
#include "flow/GameManager.h"
#include "flow/LevelMap.h"
#include "flow/LevelStars.h"
#include "flow/SkinShop.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"
#include "platform/data/JsonFile.h"
#include "platform/data/Store.h"
#include "player/PlayerSkin.h"

namespace {

using platform::Store;

// The splash waits two seconds before the saved level's transition, which takes about one more.
constexpr int kMostFramesToTheLevel = 600;

void Check(bool holds) {
  if (!holds) std::abort();
}

// The store's own promise: what it saved reads back.
void SaveAndReadBack(const std::filesystem::path& folder) {
  Store::Open(folder);
  for (const std::string& skin : SkinShop::ParseOwnedSkins(Store::GetString(SkinShop::kOwnedSkinsKey))) {
    Check(!skin.empty());  // an empty name would be listed as a skin
  }
  const int coins = Store::GetInt("coins");
  Store::SetInt("coins", coins + 1);
  Store::SetString("name", Store::GetString("name") + "x");
  Store::SetFloat("volume", Store::GetFloat("volume", 0.5f));
  Check(Store::Flush());
  Store::Close();
  Store::Open(folder);
  Check(Store::GetInt("coins") == coins + 1);  // a save that does not read back loses data
}

bool IsSwitch(const char* key) {
  const int value = Store::GetInt(key, 0);
  return value == 0 || value == 1;
}

// What the game keeps in the store once it has started and moved on.
void CheckRanges(const SkinShop& shop, const GameManager& manager, int scenes) {
  const int levelsStartSceneIndex = manager.levelsStartSceneIndex;
  const int number = Store::GetInt("CUR_LEVEL_NUMBER", 1);
  Check(number >= 1 && number <= GameManager::kMaxLevelNumber);
  const long long buildIndex = static_cast<long long>(Store::GetInt("CUR_LEVEL_INDEX", 0)) + levelsStartSceneIndex;
  Check(buildIndex >= 0 && buildIndex < scenes);
  Check(IsSwitch("MUSIC_ON") && IsSwitch("SFX_ON") && IsSwitch("REDUCE_FLASHES"));
  const float coins = Store::GetFloat("CONSUMABLE_coins_UNITS", 0.0f);
  Check(coins >= 0.0f && coins <= TeskCasualGameKit::Consumable::kMaxUnits && coins == std::floor(coins));
  for (const std::string& skin : SkinShop::ParseOwnedSkins(Store::GetString(SkinShop::kOwnedSkinsKey))) {
    Check(shop.ItemOf(skin) != nullptr);
  }
  Check(shop.Wearable(Store::GetString(PlayerSkin::kSelectedSkinKey, PlayerSkin::kDefaultSkin)));
  const std::string stars = Store::GetString(LevelStars::kStoredKey);
  Check(stars.size() <= static_cast<size_t>(manager.levelsCount));
  for (const char digit : stars) Check(digit >= '0' && digit <= '0' + LevelStars::kMost);
}

// A map of a store file's document; empty when it has none.
nlohmann::json Map(const nlohmann::json& document, const char* name) {
  const auto found = document.find(name);
  return found != document.end() && found->is_object() ? *found : nlohmann::json::object();
}

// The values of the maps a store file holds, each as the store would take it from the game.
void PutMaps(std::string_view text) {
  nlohmann::json document;
  std::string problem;
  if (!platform::JsonFile::Parse(text, document, problem) || !document.is_object()) return;
  const nlohmann::json ints = Map(document, "ints");
  for (const auto& [key, value] : ints.items()) {
    if (long long number = 0; platform::JsonFile::IntegerIn(value, INT_MIN, INT_MAX, number)) {
      Store::SetInt(key, static_cast<int>(number));
    }
  }
  const nlohmann::json floats = Map(document, "floats");
  for (const auto& [key, value] : floats.items()) {
    if (float number = 0.0f; platform::JsonFile::FloatIn(value, number)) Store::SetFloat(key, number);
  }
  const nlohmann::json strings = Map(document, "strings");
  for (const auto& [key, value] : strings.items()) {
    if (value.is_string()) Store::SetString(key, value.get<std::string>());
  }
}

void StartTheGame(const std::filesystem::path& folder, std::string_view text) {
  app::HeadlessWorld world;
  Store::Close();
  Store::Open(folder);
  PutMaps(text);
  platform::SceneManager& scenes = world.Engine().Scenes();
  std::string error;
  Check(scenes.LoadBuildList("build.json") && app::FirstScene::Load(scenes, "", error));
  GameManager* manager = GameManager::Instance;
  for (int frame = 0; frame < kMostFramesToTheLevel && manager && !manager->currentLevel; ++frame) world.Frames(1);
  const SkinShop* shop = platform::FindObjectOfType<SkinShop>();
  LevelMap* map = platform::FindObjectOfType<LevelMap>();
  Check(manager && manager->currentLevel && shop && map);
  map->Open();
  world.Frames(1);
  map->Close();
  manager->LoadNextLevel();
  world.Frames(1);
  CheckRanges(*shop, *manager, scenes.SceneCountInBuildSettings());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::ScratchFolder scratch("store");
  const std::filesystem::path& folder = scratch.Path();
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  const std::string_view text = fuzzing::Text(data, size);
  const size_t split = text.find('\0');
  fuzzing::WriteFile(folder / "store.json", text.substr(0, split));
  if (split != std::string_view::npos) fuzzing::WriteFile(folder / "store.json.bak", text.substr(split + 1));

  SaveAndReadBack(folder);
  Store::Close();
  StartTheGame(folder, text.substr(0, split));
  return 0;
}
