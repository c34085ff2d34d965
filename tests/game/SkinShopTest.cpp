// The skin shop in the shipped game: opened from the level screen it stops play, sells skins for coins through the
// consumables manager, puts the chosen one on at once, and refuses what the player cannot pay; bad data and a
// stored skin that is gone change nothing the player owns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessGame.h"
#include "characters/Enemy.h"
#include "flow/GameManager.h"
#include "flow/SkinShop.h"
#include "flow/SkinShopCard.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Store.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"
#include "player/Player.h"
#include "support/TestWorld.h"

namespace {

using Game = game_tests::HeadlessGame;
using platform::Store;

constexpr int kFirstLevelScene = 1;
// Store keys for the coin balance, the comma-separated list of owned skins and the skin being
// worn. Tests seed them before the game boots and read them back after presses.
constexpr const char* kCoins = "CONSUMABLE_coins_UNITS";
constexpr const char* kOwned = "OWNED_CHARACTER_SKINS";
constexpr const char* kWorn = "SELECTED_CHARACTER_SKIN";
// Card objects carry the names of their skins, so adding a skin's name to this path finds its
// card.
const std::string kCards = "Canvas/Shop/Area/Panel/Cards/";

// Boots the shipped game at its first level and works the shop by clicks, as a player would. Tests
// call Start first, since it fills the player pointer that several helpers follow, and Open before
// they press a card.
class SkinShopTest : public ::testing::Test {
 protected:
  // The first level with `coins` in the store, standing half a second so the level screen has come in.
  void Start(float coins) {
    // The balance is stored before the boot so that the game starts up with it.
    Store::SetFloat(kCoins, coins);
    ASSERT_TRUE(game.Boot(kFirstLevelScene));
    game.Seconds(0.5f);
    player = platform::FindObjectOfType<Player>();
    ASSERT_NE(player, nullptr);
  }
  // Cards take presses once the panel has popped up.
  void Open() {
    game.Click("Canvas/SafeArea/CommonLevelScreen/SkinsButton");
    game.Seconds(0.3f);
  }
  SkinShop& Shop() { return *game.ManagerPart("Canvas/Shop").GetComponent<SkinShop>(); }
  SkinShopCard::State CardState(const std::string& skin) {
    return game.ManagerPart(kCards + skin).GetComponent<SkinShopCard>()->CurrentState();
  }
  std::string TextOf(const std::string& path) { return game.ManagerPart(path).GetComponent<platform::Text>()->text; }
  // A missing skin gives a readable name instead of a null access, so a failed comparison shows
  // what happened.
  std::string Worn() { return player->curSkin ? player->curSkin->GetObject().Name() : "(none)"; }
  int Skins() {
    std::vector<PlayerSkin*> skins;
    // Searches the whole scene and not only the player, so an old skin left behind after a change
    // would raise the count to 2.
    platform::FindObjectsOfType(skins, true);
    return static_cast<int>(skins.size());
  }
  // A stroke from the hero to the first level's enemy; true when it launched a rocket.
  bool StrokeLaunches() {
    // The counter is compared with its value before the stroke, so the helper works however many
    // rockets were launched earlier. Half a second passes before it is read again.
    const int launched = GameManager::Instance->curLevelLaunchedRockets;
    // Lifts both ends of the stroke 1.2 units above the objects' own positions.
    const glm::vec3 chest{0.0f, 1.2f, 0.0f};
    game.Stroke(player->GetTransform().Position() + chest,
                platform::FindObjectOfType<Enemy>()->GetTransform().Position() + chest);
    game.Seconds(0.5f);
    return GameManager::Instance->curLevelLaunchedRockets > launched;
  }

  Game game;
  Player* player = nullptr;
};

TEST_F(SkinShopTest, PressesBuyAndWearSkinsAtOnceAndATooDearOneIsRefused) {
  Start(1000.0f);
  Open();
  EXPECT_TRUE(Shop().IsOpen());
  EXPECT_EQ(platform::Time::timeScale, 0.0f) << "play goes on under the shop";
  EXPECT_FALSE(StrokeLaunches()) << "a stroke started under the panel";
  EXPECT_EQ(CardState("FBI"), SkinShopCard::State::Worn);

  // The presses run in order on one balance. Commando takes 1000 to 750, and going back to FBI
  // costs nothing. Astronaut is refused with 750 coins in hand and 750 more needed, so its price
  // is 1500. Ninja takes 750 to 250, and Commando, already bought, is put on again without
  // payment. FBI can be worn without ever appearing in the stored list. A refused press leaves the
  // coins, the owned list and the worn skin as they were.
  const struct {
    const char* press;
    float coins;
    const char* owned;
    const char* worn;
    const char* message;
  } presses[] = {
      {"Commando", 750.0f, "Commando", "Commando", "COMMANDO IS YOURS"},
      {"FBI", 750.0f, "Commando", "FBI", ""},
      {"Astronaut", 750.0f, "Commando", "FBI", "NOT ENOUGH COINS: 750 MORE NEEDED"},
      {"Ninja", 250.0f, "Commando,Ninja", "Ninja", "NINJA IS YOURS"},
      {"Commando", 250.0f, "Commando,Ninja", "Commando", ""},
  };
  for (const auto& p : presses) {
    game.Click(kCards + p.press);
    EXPECT_FLOAT_EQ(Store::GetFloat(kCoins), p.coins) << p.press;
    EXPECT_EQ(Store::GetString(kOwned), p.owned) << p.press;
    EXPECT_EQ(Store::GetString(kWorn), p.worn) << p.press;
    EXPECT_EQ(TextOf("Canvas/CoinBarArea/CoinBar/Amount"), std::to_string(int(p.coins))) << p.press;
    EXPECT_EQ(Worn(), p.worn) << p.press << ": the new skin is not worn at once";
    // The launcher has to move to the new skin's weapon point with each change, or it would stay
    // tied to the skin that was taken off.
    EXPECT_EQ(player->rocketLauncher->Parent(), player->curSkin->GetWeaponPoint()) << p.press;
    EXPECT_EQ(Skins(), 1) << p.press << ": the old skin stays on";
    EXPECT_EQ(CardState(p.worn), SkinShopCard::State::Worn) << p.press;
    EXPECT_EQ(TextOf("Canvas/Shop/Area/Panel/Message"), p.message) << p.press;
  }
  EXPECT_EQ(CardState("Astronaut"), SkinShopCard::State::ForSale);
  EXPECT_EQ(CardState("Ninja"), SkinShopCard::State::Owned);

  game.Click("Canvas/Shop/Area/Panel/Close");
  EXPECT_FALSE(Shop().IsOpen());
  EXPECT_EQ(platform::Time::timeScale, 1.0f);
  EXPECT_TRUE(StrokeLaunches()) << "play does not resume when the shop closes";
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// The store claims a skin that is gone, worn and owned: the shop drops its name, the hero wears the default, and
// the other stored skins stay owned.
TEST_F(SkinShopTest, AStoredSkinThatIsGoneGivesWayToTheDefaultAndTheRestStaysOwned) {
  Store::SetString(kWorn, "Ghost");
  Store::SetString(kOwned, "Ghost,Commando");
  Start(0.0f);
  EXPECT_EQ(Worn(), "FBI");
  EXPECT_EQ(Store::GetString(kWorn), "FBI");
  EXPECT_EQ(Store::GetString(kOwned), "Commando") << "a name of no skin of the shop is dropped";
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
  Open();
  EXPECT_EQ(game.ManagerPart("Canvas/Shop").GetTransform().Find("Area/Panel/Cards/Ghost"), nullptr);
  EXPECT_EQ(CardState("FBI"), SkinShopCard::State::Worn);
  EXPECT_EQ(CardState("Commando"), SkinShopCard::State::Owned);
  game.Click(kCards + "Commando");
  EXPECT_EQ(Worn(), "Commando");
  EXPECT_FLOAT_EQ(Store::GetFloat(kCoins), 0.0f);
}

// The shop, made with the game manager by its spawner, starts before the hero puts on the stored skin, also where
// the spawner comes last in the level.
TEST_F(SkinShopTest, AStoredSkinNotOwnedIsNotWornWhereverTheSpawnerStands) {
  Store::SetString(kWorn, "Ninja");
  nlohmann::json scene =
      nlohmann::json::parse(std::ifstream(std::string(PATHBLAST_ASSETS_DIR) + "/scenes/Level1.json"));
  nlohmann::json& objects = scene["objects"];
  ASSERT_EQ(objects.front()["name"], "GameManagerSpawner");
  objects.push_back(objects.front());
  objects.erase(objects.begin());
  const std::filesystem::path file = game.world.TempDir() / "Level1.json";
  std::ofstream(file) << scene.dump();
  ASSERT_TRUE(game.Scenes().LoadBuildList("build.json"));
  game.Scenes().LoadScene(file.string());
  game.Scenes().ProcessLoads();
  game.Frames(2);
  player = platform::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(Worn(), "FBI");
  EXPECT_EQ(Skins(), 1);
  EXPECT_EQ(Store::GetString(kWorn), "FBI");
}

TEST_F(SkinShopTest, CoinsStillFlyingFromAWinLandInTheBarWhenTheShopOpens) {
  Start(0.0f);
  ASSERT_TRUE(StrokeLaunches());
  platform::UIElementGroup& winScreen = *game.ManagerPart("Canvas/WinScreen").GetComponent<platform::UIElementGroup>();
  for (int frame = 0; frame < 600 && !winScreen.IsVisible(); ++frame) game.Frames(1);
  ASSERT_TRUE(winScreen.IsVisible());
  game.Seconds(0.2f);
  Open();
  platform::Transform& units = game.ManagerPart("Canvas/CoinUnits").GetTransform();
  for (int i = 0; i < units.ChildCount(); ++i) {
    EXPECT_FALSE(units.GetChild(i).GetObject().ActiveSelf()) << "a coin hangs in the air over the shop";
  }
  EXPECT_EQ(TextOf("Canvas/CoinBarArea/CoinBar/Amount"), "125") << "the kill and three new stars";
}

// Counts the distinct columns and rows the listed cards stand in, checking each lies on the screen.
std::pair<size_t, size_t> Grid(Game& game) {
  // The sets keep each left and top edge once, cut to whole pixels, so cards standing in line
  // count together: a grid of two columns and three rows gives 2 and 3 however many cards fill it.
  std::set<int> columns, rows;
  platform::Transform& cards = game.ManagerPart("Canvas/Shop/Area/Panel/Cards").GetTransform();
  for (int i = 0; i < cards.ChildCount(); ++i) {
    platform::Object& card = cards.GetChild(i).GetObject();
    // Children that are switched off are not on show and must not add a column or row.
    if (!card.ActiveSelf()) continue;
    const platform::ScreenRect rect = card.GetComponent<platform::RectTransform>()->WorldRect();
    EXPECT_GE(rect.x, 0.0f) << card.Name();
    EXPECT_GE(rect.y, 0.0f) << card.Name();
    EXPECT_LE(rect.x + rect.width, float(platform::Screen::width)) << card.Name();
    EXPECT_LE(rect.y + rect.height, float(platform::Screen::height)) << card.Name();
    columns.insert(int(rect.x));
    rows.insert(int(rect.y));
  }
  return {columns.size(), rows.size()};
}

TEST_F(SkinShopTest, CardsRegridWhenTheScreenTurns) {
  Start(0.0f);
  Open();
  EXPECT_EQ(Grid(game), std::make_pair(size_t(2), size_t(3))) << "a phone held upright";
  platform::Screen::SetSize(1920, 1080);
  // The cards are measured after two frames, which gives the layout time to follow the new size.
  game.Frames(2);
  EXPECT_EQ(Grid(game), std::make_pair(size_t(3), size_t(2))) << "a wide window";
}

// A shop's own list names skins that do not exist, one that would leave the skins folder, and one twice.
TEST(SkinShopData, ItemsThatNameNoSkinAreLeftOutWithALineEach) {
  testing_support::TestWorld world;
  // Of the five items, FBI and the first Commando stay. Ghost, the path that climbs out of the
  // folder and the second Commando are dropped, which makes the three errors counted at the end.
  const nlohmann::json items = nlohmann::json::parse(R"([{"skin": "FBI"}, {"skin": "Ghost", "price": 10},
      {"skin": "../../templates/Player", "price": 5}, {"skin": "Commando", "price": 1},
      {"skin": "Commando", "price": 2}])");
  ASSERT_TRUE(world.Load({{"objects",
                           {{{"name", "Canvas"},
                             {"components", {{{"type", "Canvas"}}}},
                             {"children",
                              {{{"template", "SkinShop"},
                                {"name", "Shop"},
                                {"components", {{{"type", "SkinShop"}, {"items", items}}}}}}}}}}}));
  world.Frames(1);
  std::vector<std::string> listed;
  platform::Transform& cards = world.Find("Canvas/Shop/Area/Panel/Cards")->GetTransform();
  for (int i = 0; i < cards.ChildCount(); ++i) {
    if (cards.GetChild(i).GetObject().ActiveSelf()) listed.push_back(cards.GetChild(i).GetObject().Name());
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"FBI", "Commando"}));
  // The quotes are part of the searched text, so a name is matched as a whole. Each must be
  // reported exactly once.
  for (const char* left : {"\"Ghost\"", "\"../../templates/Player\"", "\"Commando\" a second time"}) {
    EXPECT_EQ(world.Log().Count(left), 1) << left;
  }
  int errors = 0;
  // Adds 1 for each line at error level. A total of 3 shows that nothing was reported beyond the
  // dropped items.
  for (const auto& line : world.Log().Lines()) errors += line.level == platform::LogLevel::Error;
  EXPECT_EQ(errors, 3);
}

TEST(SkinShopData, StoredOwnedSkinsAreReadEachOnceWithoutEmptyNames) {
  // In the third case the text splits into Ninja, Ninja and Pirate with empty pieces between and
  // around them. The empty ones and the repeat are dropped, and the names keep the order in which
  // they first appear.
  const struct {
    const char* stored;
    std::vector<std::string> names;
  } cases[] = {{"", {}}, {"Ninja", {"Ninja"}}, {",Ninja,,Ninja,Pirate,", {"Ninja", "Pirate"}}, {",,,", {}}};
  for (const auto& c : cases) EXPECT_EQ(SkinShop::ParseOwnedSkins(c.stored), c.names) << c.stored;
}

}  // namespace
