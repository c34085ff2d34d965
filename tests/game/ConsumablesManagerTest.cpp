/*
 * Runs the consumables manager on a small scene with one consumable, the coins, and checks three
 * views of the count against each other: what the manager answers, what the store holds and what
 * the bar shows. A stored count has to be written before the scene loads, because the manager
 * takes it up on loading and falls back to the starting value without one. A change reaches the
 * store at once, while the bar may follow later, when the flying icons arrive, or stay as it was
 * if the change is hidden. Tests that animate therefore check the store first, run frames and then
 * read the bar.
 */
#include "casualkit/ConsumablesManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameFixtures.h"
#include "casualkit/ConsumableBar.h"
#include "platform/data/Store.h"
#include "platform/ui/UIElementGroup.h"
#include "support/TestWorld.h"

namespace {

using nlohmann::json;
using TeskCasualGameKit::ConsumableBar;
using TeskCasualGameKit::ConsumablesManager;

// The store key carries the consumable's id in its middle; the test of the unknown id builds the
// same key for gems.
const std::string kKey = "CONSUMABLE_coins_UNITS";

// The coins as the game ships them, with `data` laid over their asset record.
json CoinsScene(const json& data = json::object()) {
  json scene = game_fixtures::Json("coins_scene");
  json& coins = game_fixtures::Node(scene, "Consumables")["components"][0]["consumables"][0];
  // The order decides who wins: the shipped file replaces the fixture's values key by key at the
  // top level, its whole `Data` included, and the test's own values then go into that `Data` last.
  coins.update(json::parse(std::ifstream(std::string(PATHBLAST_ASSETS_DIR) + "/consumables/coins.json")));
  coins["Data"].update(data);
  return scene;
}

class ConsumablesManagerTest : public ::testing::Test {
 protected:
  // The store is static and outlives a test's world, so a count left by one test would otherwise
  // be the next one's start.
  void SetUp() override { platform::Store::DeleteAll(); }
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. The reference
  // belongs to the scene just loaded; after a second load, use the newly returned one.
  ConsumablesManager& Load(const json& data = json::object(), const std::string& file = "coins.json") {
    EXPECT_TRUE(world.Load(CoinsScene(data), file));
    EXPECT_EQ(ConsumablesManager::Instance, world.Find("Consumables")->GetComponent<ConsumablesManager>());
    return *ConsumablesManager::Instance;
  }
  // Looked up on each call, so after a second load it finds the new scene's bar.
  ConsumableBar& Bar() { return *world.Find("Canvas/Bar")->GetComponent<ConsumableBar>(); }
  std::string BarText() { return Bar().amountTXT->text; }

  testing_support::TestWorld world;
};

TEST_F(ConsumablesManagerTest, AFirstStartShowsTheStartingValueAndALaterOneTheStoredCount) {
  ConsumablesManager& first = Load({{"StartingValue", 5}});
  EXPECT_EQ(first.GetConsumableUnits("coins"), 5.0f);
  EXPECT_EQ(BarText(), "5");
  // Showing the starting value does not store it: the key stays absent until a count is written.
  EXPECT_FALSE(platform::Store::HasKey(kKey));

  platform::Store::SetFloat(kKey, 12.0f);
  Load({{"StartingValue", 5}}, "again.json");
  EXPECT_EQ(BarText(), "12");
}

TEST_F(ConsumablesManagerTest, TheCapLowersTheAnimatedIncreaseButSetStoresAnyValue) {
  platform::Store::SetFloat(kKey, 90.0f);
  ConsumablesManager& manager = Load({{"IsCapped", true}, {"MaximumAmount", 100}});
  // 90 + 50 would be 140; the cap leaves 100, an increase of 10. The store has it at once.
  manager.AddUnits("coins", 50.0f);
  EXPECT_EQ(platform::Store::GetFloat(kKey), 100.0f);
  EXPECT_EQ(BarText(), "90") << "the bar waits for the first icon";
  const auto& increase = manager.FindConsumable("coins")->Animator.increaseAnimation;
  EXPECT_EQ(increase.HeldVisualUnits().size(), 1u) << "an increase of 10 shows one icon, of 50 five";
  world.Frames(120);
  EXPECT_EQ(BarText(), "100");

  manager.SetConsumableUnits("coins", 250.0f, false);
  EXPECT_EQ(manager.GetConsumableUnits("coins"), 250.0f);
  EXPECT_EQ(BarText(), "250");
}

TEST_F(ConsumablesManagerTest, HiddenChangesStoreAndLeaveTheBarAsItWas) {
  ConsumablesManager& manager = Load();
  manager.AddUnits("coins", 40.0f, nullptr, false, true);
  manager.SetConsumableUnits("coins", 70.0f, true);
  EXPECT_TRUE(manager.DeductUnits("coins", 30.0f, false, true));
  world.Frames(120);
  // 40 is added, the count is set to 70 and 30 is deducted: 70 - 30 = 40, all without the bar
  // moving from 0.
  EXPECT_EQ(platform::Store::GetFloat(kKey), 40.0f);
  EXPECT_EQ(BarText(), "0");
  EXPECT_TRUE(manager.FindConsumable("coins")->AnimationUnitsPool.TakenUnits().empty());

  // The bar shows the whole stored count, 40 + 2, and not its old 0 plus 2, so a visible change
  // also brings in the hidden ones before it.
  manager.AddUnits("coins", 2.0f, nullptr, true);
  EXPECT_EQ(BarText(), "42") << "without the animation the bar follows at once";
}

// Whatever the game asks, a count stays what the bar shows in full: a whole number from 0 to the ceiling.
TEST_F(ConsumablesManagerTest, CountsStayWholeNumbersFromZeroToTheCeiling) {
  // Nine below the ceiling of 9999999. Floats hold whole numbers exactly up to 16777216, so counts
  // in this range can be compared for equality.
  platform::Store::SetFloat(kKey, 9999990.0f);
  ConsumablesManager& manager = Load();
  manager.AddUnits("coins", 50.0f);
  EXPECT_EQ(platform::Store::GetFloat(kKey), 9999999.0f);
  EXPECT_EQ(manager.FindConsumable("coins")->Animator.increaseAnimation.HeldVisualUnits().size(), 1u)
      << "the increase shown is the 9 coins that fit";
  world.Frames(120);
  EXPECT_EQ(BarText(), "9999999");
  const struct {
    float set;
    // Above the ceiling gives the ceiling, below zero gives 0, and a fraction is cut off: 2.75
    // shows 2, where rounding would show 3.
    const char* shown;
  } sets[] = {{2.5e9f, "9999999"}, {-3.0f, "0"}, {2.75f, "2"}};
  for (const auto& set : sets) {
    manager.SetConsumableUnits("coins", set.set, false);
    EXPECT_EQ(BarText(), set.shown) << set.set;
    EXPECT_EQ(BarText(), std::to_string(static_cast<int>(platform::Store::GetFloat(kKey)))) << set.set;
  }
  EXPECT_FALSE(world.Log().Contains(kKey)) << "the game's own changes need no mending";
}

TEST_F(ConsumablesManagerTest, DeductingTheWholeCountSucceedsAndOneMoreFailsAndShowsThePopup) {
  platform::Store::SetFloat(kKey, 30.0f);
  ConsumablesManager& manager = Load();
  auto* popup = world.Find("Popup")->GetComponent<platform::UIElementGroup>();
  // The last argument asks for the popup on a shortage: false fails silently here, and true shows
  // it below.
  EXPECT_FALSE(manager.DeductUnits("coins", 31.0f, false));
  EXPECT_FALSE(popup->IsVisible());
  EXPECT_TRUE(manager.DeductUnits("coins", 30.0f, true));
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(platform::Store::GetFloat(kKey, -1.0f), 0.0f);
  EXPECT_EQ(BarText(), "0");
  EXPECT_FALSE(manager.DeductUnits("coins", 1.0f, true));
  EXPECT_EQ(platform::Store::GetFloat(kKey, -1.0f), 0.0f);
  EXPECT_TRUE(popup->IsVisible());
}

TEST_F(ConsumablesManagerTest, AnUnknownIdIsLoggedAndChangesNothing) {
  platform::Store::SetFloat(kKey, 8.0f);
  ConsumablesManager& manager = Load();
  const std::string error = "There's no consumable with the given id (gems)";
  EXPECT_EQ(manager.GetConsumableUnits("gems"), -1.0f);
  EXPECT_FALSE(manager.DeductUnits("gems", 1.0f, true));
  manager.AddUnits("gems", 5.0f);
  manager.SetConsumableUnits("gems", 5.0f, false);
  EXPECT_TRUE(world.Log().ContainsError(error));
  // The deduction above asked for the popup, but an unknown id is an error and not a shortage, so
  // it stays hidden.
  EXPECT_FALSE(world.Find("Popup")->GetComponent<platform::UIElementGroup>()->IsVisible());
  EXPECT_EQ(manager.GetConsumableUnits("coins"), 8.0f);
  EXPECT_EQ(BarText(), "8");
  EXPECT_FALSE(platform::Store::HasKey("CONSUMABLE_gems_UNITS"));
}

TEST_F(ConsumablesManagerTest, ASecondManagerStaysInertAndLeavesItsBarsAlone) {
  json scene = CoinsScene();
  json second = game_fixtures::Node(scene, "Consumables");
  second["name"] = "Second";
  // A value of its own: had the second manager taken over the bar, it would read 7 and not 0.
  second["components"][0]["consumables"][0]["Data"]["StartingValue"] = 7;
  second["components"][0]["consumables"][0].erase("AnimationUnitsPool");
  scene["objects"].push_back(second);
  ASSERT_TRUE(world.Load(scene, "two.json"));
  EXPECT_EQ(ConsumablesManager::Instance, world.Find("Consumables")->GetComponent<ConsumablesManager>());
  EXPECT_EQ(BarText(), "0");
  // The inert manager answers null even for an id its own scene data lists.
  EXPECT_EQ(world.Find("Second")->GetComponent<ConsumablesManager>()->FindConsumable("coins"), nullptr);
}

}  // namespace
