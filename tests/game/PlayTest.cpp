// The shipped levels played through the headless loop with scripted strokes and the recording publisher SDK: each
// attempt is decided once, the rockets are the level's, a bonus level pays only for what the player did, and the
// game does not freeze or start behind a prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "characters/Enemy.h"
#include "characters/EnemyRunner.h"
#include "characters/KillableCharacter.h"
#include "flow/AdsManager.h"
#include "flow/GameManager.h"
#include "flow/SkinShop.h"
#include "level/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/Assets.h"
#include "platform/data/Store.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementGroup.h"
#include "player/Player.h"
#include "player/Rocket.h"

namespace play_tests {
namespace {

using Game = game_tests::HeadlessGame;

constexpr int kSplashScene = 0;
constexpr int kFirstLevel = 1;
constexpr int kBonusLevel = 5;
const glm::vec3 kChest{0.0f, 1.2f, 0.0f};

glm::vec3 HeroChest() { return platform::FindObjectOfType<Player>()->GetTransform().Position() + kChest; }

bool Visible(Game& game, const std::string& group) {
  return game.ManagerPart("Canvas/" + group).GetComponent<platform::UIElementGroup>()->IsVisible();
}

std::vector<std::string> Events(const platform::RecordingSdk& sdk) {
  std::vector<std::string> events;
  for (const auto& event : sdk.LevelEvents()) events.push_back(event.event + " " + std::to_string(event.level));
  return events;
}

int Interstitials(const platform::RecordingSdk& sdk) {
  int count = 0;
  for (const auto& call : sdk.AdCalls()) count += call.kind == platform::AdKind::Interstitial;
  return count;
}

template <class T>
int Count() {
  std::vector<T*> found;
  platform::FindObjectsOfType(found);
  return static_cast<int>(found.size());
}

// The blast of the last rocket reaches the hero: the rocket reports its explosion after the death, and the
// level must not also be lost a second time by its spent rockets.
TEST(PlayTest, KilledByTheLastRocketTheLevelIsLostOnceAndARevivePlaysOn) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  game.Seconds(0.5f);
  const glm::vec3 hero = HeroChest();
  for (int rocket = 0; rocket < 2; ++rocket) {
    game.Stroke(hero, {0.0f, 0.0f, 0.0f});
    game.Seconds(2.0f);
  }
  ASSERT_EQ(LevelManager::Instance->Outcome().rocketsLaunched, 2);
  ASSERT_FALSE(LevelManager::Instance->IsPlayerDead()) << "the first rockets hit the ground far from everybody";
  // Up out of the safe zone and down beside the hero: a stroke too short to be meant would fire nothing.
  game.StrokeThrough({hero, hero + glm::vec3(1.5f, 1.0f, 0.0f), hero + glm::vec3(1.5f, -1.1f, 0.0f)});
  game.Seconds(12.0f);

  ASSERT_TRUE(Visible(game, "LoseScreen"));
  EXPECT_TRUE(game.ManagerPart("Canvas/LoseScreen/RevivePanel").ActiveSelf());
  EXPECT_EQ(game.ManagerPart("Canvas/LoseScreen/Reason").GetComponent<platform::Text>()->text, "Hit by your own rocket");
  EXPECT_EQ(Events(game.sdk), std::vector<std::string>{"Level Failed 1"});
  EXPECT_EQ(Interstitials(game.sdk), 1);

  game.Click("Canvas/LoseScreen/RevivePanel/ReviveButton");
  ASSERT_TRUE(game.sdk.Display());
  ASSERT_TRUE(game.sdk.Reward());
  ASSERT_TRUE(game.sdk.Hide());
  game.Seconds(12.0f);
  EXPECT_FALSE(Visible(game, "LoseScreen")) << "no second loss over the revived level";
  EXPECT_FALSE(LevelManager::Instance->IsPlayerDead());
  EXPECT_EQ(Events(game.sdk), std::vector<std::string>{"Level Failed 1"});
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

bool HeroCanShoot() {
  const Player* hero = platform::FindObjectOfType<Player>();
  return hero && hero->canShoot;
}

// Plays on until the level is `level` and its hero may shoot; false when that does not come.
bool ReachPlayable(Game& game, int level) {
  for (int frame = 0; frame < 900 && (game.ActiveScene() != level || !HeroCanShoot()); ++frame) game.Frames(1);
  return game.ActiveScene() == level && HeroCanShoot();
}

int Launched() { return LevelManager::Instance->Outcome().rocketsLaunched; }

// The win screen's NEXT stands over where the next level's hero aims: a stray tap just after it, or a tap anywhere on
// the level (an enemy, the ground beside the hero, the sky above him), is no stroke and fires nothing; a stroke does.
TEST(PlayTest, TapsLaunchNothingAndAStrokeDrawnLongEnoughLaunches) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  std::string error;
  ASSERT_TRUE(game.input.LoadFile(platform::Assets::Root() / "proofs/Level1.json", error, 0)) << error;
  for (int frame = 0; frame < 900 && !Visible(game, "WinScreen"); ++frame) game.Frames(1);
  ASSERT_TRUE(Visible(game, "WinScreen"));
  game.Seconds(3.0f);
  const glm::vec2 next =
      game.ManagerPart("Canvas/WinScreen/NextButton").GetComponent<platform::RectTransform>()->PivotScreenPosition();
  game.Click("Canvas/WinScreen/NextButton");
  ASSERT_TRUE(ReachPlayable(game, kFirstLevel + 1));

  game.PointerOnScreen(Game::PointerKind::PointerDown, next);
  game.PointerOnScreen(Game::PointerKind::PointerUp, next);
  std::vector<glm::vec3> taps{HeroChest() + glm::vec3(1.5f, -1.1f, 0.0f), HeroChest() + glm::vec3(-1.6f, 0.5f, 0.0f),
                              HeroChest() + glm::vec3(0.0f, 3.0f, 0.0f)};
  std::vector<Enemy*> enemies;
  platform::FindObjectsOfType(enemies);
  for (const Enemy* enemy : enemies) taps.push_back(enemy->GetTransform().Position() + kChest);
  for (const glm::vec3& tap : taps) {
    game.Pointer(Game::PointerKind::PointerDown, tap);
    game.Pointer(Game::PointerKind::PointerUp, tap);
    game.Seconds(0.2f);
  }
  game.Seconds(1.0f);
  EXPECT_EQ(Launched(), 0);
  EXPECT_EQ(Count<Rocket>(), 0);
  ASSERT_FALSE(LevelManager::Instance->IsPlayerDead());

  game.Stroke(HeroChest(), HeroChest() + glm::vec3(2.0f, 4.0f, 0.0f), 8);
  game.Seconds(0.5f);
  EXPECT_EQ(Launched(), 1);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

// A press that went down before the level was loaded, or while a screen covered it, is no stroke however far the
// finger then draws once the level is there.
TEST(PlayTest, AStrokeBegunBeforeALoadOrUnderAScreenLaunchesNothing) {
  struct Case {
    const char* name;
    std::function<void(Game&)> pressThenUncover;
  };
  const std::vector<Case> cases = {
      {"held across the load of the next level",
       [](Game& game) {
         game.Pointer(Game::PointerKind::PointerDown, HeroChest());
         GameManager::Instance->LoadNextLevel();
         ASSERT_TRUE(ReachPlayable(game, kFirstLevel + 1));
       }},
      {"pressed under the skin shop, which then closed",
       [](Game& game) {
         SkinShop& shop = *game.ManagerPart("Canvas/Shop").GetComponent<SkinShop>();
         game.Seconds(0.5f);  // the level screen with its SKINS button has come in
         game.Click("Canvas/SafeArea/CommonLevelScreen/SkinsButton");
         game.Seconds(0.3f);
         ASSERT_TRUE(shop.IsOpen());
         game.Pointer(Game::PointerKind::PointerDown, HeroChest());
         shop.Close();
         game.Seconds(0.3f);
       }},
  };
  for (const Case& c : cases) {
    Game game;
    ASSERT_TRUE(game.Boot(kFirstLevel));
    ASSERT_TRUE(ReachPlayable(game, kFirstLevel));
    c.pressThenUncover(game);
    const glm::vec3 hero = HeroChest();
    for (int step = 1; step <= 12; ++step) {
      game.Pointer(Game::PointerKind::PointerMove, hero + glm::vec3(0.3f, 0.4f, 0.0f) * static_cast<float>(step));
    }
    game.Pointer(Game::PointerKind::PointerUp, hero + glm::vec3(3.6f, 4.8f, 0));
    game.Seconds(0.5f);
    EXPECT_EQ(Launched(), 0) << c.name;
    game.Stroke(hero, hero + glm::vec3(3.6f, 4.8f, 0), 8);
    game.Seconds(0.5f);
    EXPECT_EQ(Launched(), 1) << c.name << ": the next stroke fires";
  }
}

// The shipped hero keeps a missed rocket's path in sight, faintly, until the next launch; the winning rocket leaves
// none.
TEST(PlayTest, AMissStaysInSightUntilTheNextLaunchAndTheWinLeavesNoTrace) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  game.Seconds(0.5f);
  const Player& hero = *platform::FindObjectOfType<Player>();
  ASSERT_TRUE(hero.lastShotLine);
  const platform::LineRenderer& lastShot = *hero.lastShotLine;
  game.Stroke(HeroChest(), {0.0f, 0.0f, 0.0f});
  game.Seconds(2.0f);
  ASSERT_FALSE(LevelManager::Instance->Outcome().IsDecided());
  EXPECT_GE(lastShot.PositionCount(), 2);
  EXPECT_LT(lastShot.color.a, hero.drawer->lineRenderer->color.a) << "fainter than the stroke being drawn";

  game.Stroke(HeroChest(), platform::FindObjectOfType<Enemy>()->GetTransform().Position() + kChest);
  game.Seconds(0.5f);
  EXPECT_EQ(lastShot.PositionCount(), 0) << "the next launch takes it away";
  for (int frame = 0; frame < 240 && lastShot.PositionCount() == 0; ++frame) game.Frames(1);
  EXPECT_EQ(lastShot.PositionCount(), 0) << "the winning rocket left its path";
  EXPECT_TRUE(LevelManager::Instance->Outcome().IsWinning());
}

// The level is framed again when the screen turns, which moves the camera: a stroke drawn after that still lies
// where it is drawn, on the level's plane.
TEST(PlayTest, AStrokeDrawnAfterTheScreenTurnsLiesOnTheLevel) {
  Game game;
  ASSERT_TRUE(game.Boot(4));
  game.Seconds(0.5f);
  platform::Screen::SetSize(1920, 1080);
  game.Frames(2);
  const glm::vec3 from = HeroChest();
  const glm::vec3 to = from + glm::vec3(4.0f, 3.0f, 0.0f);
  game.Pointer(Game::PointerKind::PointerDown, from);
  for (int step = 1; step <= 8; ++step) game.Pointer(Game::PointerKind::PointerMove, glm::mix(from, to, step / 8.0f));
  const std::vector<glm::vec3> path = platform::FindObjectOfType<Player>()->drawer->GetPath();
  ASSERT_GE(path.size(), 2u);
  for (const glm::vec3& point : path) EXPECT_NEAR(point.z, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(path.back(), to), 0.0f, 1e-2f);
}

// A rocket counts when its stroke is released; strokes released within the launch delay must not add one.
TEST(PlayTest, QuickStrokesLaunchNoMoreRocketsThanTheLevelHas) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  game.Seconds(0.5f);
  const glm::vec3 hero = HeroChest();
  const int rockets = LevelManager::Instance->rocketsCount;
  for (int stroke = 0; stroke <= rockets; ++stroke) game.Stroke(hero, hero + glm::vec3(2.0f, 4.0f + stroke, 0.0f), 4);
  game.Seconds(0.3f);
  EXPECT_EQ(Count<Rocket>(), rockets);
  EXPECT_EQ(LevelManager::Instance->Outcome().rocketsLaunched, rockets);
}

// Left alone, the bonus level pays nothing: runners that get past the hero escape instead of dying as kills.
TEST(PlayTest, ABonusLevelWithoutInputPaysNothingAndCountsTheEscapes) {
  Game game;
  ASSERT_TRUE(game.Boot(kBonusLevel));
  game.Seconds(34.0f);
  ASSERT_TRUE(Visible(game, "WinScreen"));
  EXPECT_EQ(game.ManagerPart("Canvas/WinScreen/Rows/R0/Label").GetComponent<platform::Text>()->text, "0x Kills");
  EXPECT_FLOAT_EQ(platform::Store::GetFloat("CONSUMABLE_coins_UNITS"), 0.0f);
  EXPECT_GT(LevelManager::Instance->Outcome().escapes, 0);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

TEST(PlayTest, TheBonusTimersEndClosesLaunchingAndLaterKillsAndEscapesCountNothing) {
  Game game;
  ASSERT_TRUE(game.Boot(kBonusLevel));
  game.Seconds(LevelManager::Instance->bonusLevelTime + 0.2f);
  ASSERT_FALSE(Visible(game, "WinScreen")) << "the win screen is still on its way";
  std::vector<EnemyRunner*> runners;
  platform::FindObjectsOfType(runners);
  ASSERT_FALSE(runners.empty());
  platform::SendMessage(runners.front()->GetObject(), "Die");
  const int escapes = LevelManager::Instance->Outcome().escapes;
  game.Stroke(HeroChest(), HeroChest() + glm::vec3(3.0f, 1.0f, 0.0f));
  game.Seconds(0.5f);
  EXPECT_EQ(Count<Rocket>(), 0) << "no launch after the timer";
  game.Seconds(3.0f);
  ASSERT_TRUE(Visible(game, "WinScreen"));
  EXPECT_EQ(GameManager::Instance->curLevelKills, 0);
  EXPECT_EQ(LevelManager::Instance->Outcome().escapes, escapes) << "runners that get away after the end count neither";
}

// Focus and advertisements are two reasons to stand still: the game runs again only when neither holds.
TEST(PlayTest, AFocusLossDuringAnAdvertisementResumesWhenBothHaveEnded) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  game.Seconds(0.5f);
  platform::Engine& engine = game.world.Engine();
  auto advances = [&game] {
    const float before = platform::Time::time;
    game.Frames(3);
    return platform::Time::time > before;
  };
  for (const bool adEndsFirst : {true, false}) {
    SCOPED_TRACE(adEndsFirst ? "the advertisement ends in the background" : "focus comes back first");
    AdsManager::Instance->AttemptToDisplayInterstitial(1);
    ASSERT_TRUE(game.sdk.Display());
    engine.SetPaused(true);
    if (adEndsFirst) {
      ASSERT_TRUE(game.sdk.Hide());
      EXPECT_FALSE(advances()) << "still in the background";
      engine.SetPaused(false);
    } else {
      engine.SetPaused(false);
      EXPECT_FALSE(advances()) << "the advertisement still covers the game";
      ASSERT_TRUE(game.sdk.Hide());
    }
    EXPECT_TRUE(advances());
  }
}

TEST(PlayTest, TheSplashWaitsForTheConsentAnswerSoTheFirstStartIsRecorded) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted ? "accepted" : "declined");
    Game game;
    game.sdk.AskConsent();
    ASSERT_TRUE(game.Boot(kSplashScene));
    game.Seconds(5.0f);
    EXPECT_EQ(game.ActiveScene(), kSplashScene) << "the first level waits behind the prompt";
    game.sdk.SetConsent(granted);
    game.Seconds(3.0f);
    EXPECT_EQ(game.ActiveScene(), kFirstLevel);
    EXPECT_EQ(Events(game.sdk), granted ? std::vector<std::string>{"Level Started 1"} : std::vector<std::string>{});
    EXPECT_EQ(game.world.Log().Contains("Submited to analytics: Level Started: 1"), granted)
        << "a dropped event is not reported as submitted";
  }
}

// Every character of the level stands in the camera's view.
void ExpectEveryoneInView(const char* what) {
  std::vector<KillableCharacter*> characters;
  platform::FindObjectsOfType(characters);
  ASSERT_FALSE(characters.empty());
  const platform::Camera& camera = *platform::Camera::Main();
  for (const KillableCharacter* character : characters) {
    const glm::vec3 screen = camera.WorldToScreenPoint(character->GetTransform().Position() + kChest);
    EXPECT_TRUE(screen.x > 0.0f && screen.x < platform::Screen::width && screen.y > 0.0f &&
                screen.y < platform::Screen::height)
        << what << ": " << character->GetObject().Name() << " at " << screen.x << ", " << screen.y;
  }
}

TEST(PlayTest, ALevelFramesForTheRealScreenFromItsFirstFrameAndAfterAResize) {
  const struct {
    int width, height;
  } shapes[] = {{1080, 2400}, {1920, 1080}};
  for (const auto& shape : shapes) {
    const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Game game(shape.width, shape.height);
    ASSERT_TRUE(game.Boot(4));
    ExpectEveryoneInView(what.c_str());
  }
  Game game;
  ASSERT_TRUE(game.Boot(4));
  game.Frames(1);
  platform::Screen::SetSize(1080, 2400);
  game.Frames(1);
  ExpectEveryoneInView("after a resize to 1080x2400");
}


// Each level of the second group, won from its first frame with the strokes a player would draw.
struct LevelProof {
  int level;
  std::vector<std::vector<glm::vec3>> strokes;  // after the hero's chest, the points each stroke passes
};

void PrintTo(const LevelProof& proof, std::ostream* os) { *os << "level " << proof.level; }

class LevelProofTest : public ::testing::TestWithParam<LevelProof> {};

// Each stroke starts at the hero's chest, then the next one once its rocket has done its work.
void Play(Game& game, const std::vector<std::vector<glm::vec3>>& strokes) {
  for (const auto& stroke : strokes) {
    ASSERT_NE(platform::FindObjectOfType<Player>(), nullptr) << "the hero died";
    std::vector<glm::vec3> points{HeroChest()};
    points.insert(points.end(), stroke.begin(), stroke.end());
    game.StrokeThrough(points);
    game.Seconds(3.0f);
  }
  game.Seconds(3.0f);
}

std::string RowLabel(Game& game, int row) {
  return game.ManagerPart("Canvas/WinScreen/Rows/R" + std::to_string(row) + "/Label").GetComponent<platform::Text>()->text;
}

const std::vector<std::vector<glm::vec3>> kBossLevelStrokes = {{{-1.0f, 1.0f, 0}},
                                                               {{0.0f, 6.0f, 0}, {3.2f, 2.6f, 0}},
                                                               {{0.0f, 6.0f, 0}, {3.2f, 2.6f, 0}},
                                                               {{0.0f, 6.0f, 0}, {3.2f, 2.6f, 0}},
                                                               {{2.0f, 6.0f, 0}, {5.2f, 0.8f, 0}}};

TEST_P(LevelProofTest, TheLevelIsWonWithItsStrokes) {
  const LevelProof& proof = GetParam();
  Game game;
  ASSERT_TRUE(game.Boot(proof.level));
  game.Seconds(1.2f);
  Play(game, proof.strokes);
  EXPECT_TRUE(Visible(game, "WinScreen")) << "enemies left: " << LevelManager::Instance->Outcome().enemiesLeft
                                          << (LevelManager::Instance->IsPlayerDead() ? ", the hero is dead" : "");
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(
    SecondGroup, LevelProofTest,
    ::testing::Values(LevelProof{6, {{{2.9f, 1.0f, 0}}}},
                      LevelProof{7, {{{1.2f, 8.5f, 0}, {3.0f, 4.3f, 0}}, {{1.2f, 8.5f, 0}, {4.6f, 1.0f, 0}}}},
                      LevelProof{8, {{{-0.6f, 8.5f, 0}, {2.6f, 0.5f, 0}}}},
                      LevelProof{9, {{{3.0f, 1.0f, 0}}, {{-2.6f, 4.0f, 0}, {-5.4f, 0.5f, 0}}}},
                      LevelProof{10, kBossLevelStrokes}),
    [](const ::testing::TestParamInfo<LevelProof>& info) { return "Level" + std::to_string(info.param.level); });

// One barrel sets off the next and the chain kills three: the rocket that started it is paid a triple kill.
TEST(PlayTest, AChainARocketStartedCountsForItsKillStreak) {
  Game game;
  ASSERT_TRUE(game.Boot(8));
  game.Seconds(1.2f);
  Play(game, {{{-0.6f, 8.5f, 0}, {2.6f, 0.5f, 0}}});
  ASSERT_TRUE(Visible(game, "WinScreen"));
  EXPECT_EQ(RowLabel(game, 0), "3x Kills");
  EXPECT_EQ(RowLabel(game, 1), "1x Triple Kills");
}

// Played from the splash, the first boss level pays its boss bonus on the win screen, and the level after it
// does not.
TEST(PlayTest, TheBossLevelReachedFromTheSplashPaysTheBossBonusOnce) {
  Game game;
  platform::Store::SetInt("CUR_LEVEL_INDEX", 9);
  platform::Store::SetInt("CUR_LEVEL_NUMBER", 10);
  ASSERT_TRUE(game.Boot(kSplashScene));
  game.Seconds(4.0f);
  ASSERT_EQ(game.ActiveScene(), 10);
  Play(game, kBossLevelStrokes);
  ASSERT_TRUE(Visible(game, "WinScreen"));
  EXPECT_EQ(RowLabel(game, 0), "3x Kills");
  // Five rockets against a par of three: one new star.
  EXPECT_FLOAT_EQ(platform::Store::GetFloat("CONSUMABLE_coins_UNITS"), 3 * 50 + 3000 + 25);

  game.Click("Canvas/WinScreen/NextButton");
  game.Seconds(2.0f);
  ASSERT_EQ(game.ActiveScene(), kFirstLevel + 10) << "the third group follows the first boss";
  EXPECT_EQ(GameManager::Instance->bossesCount, 0);
}

// Levels 11 to 30: the third to sixth groups, each won from its first frame with the strokes a player would draw
// (the slingshot levels 12, 18 and 21 are won by their drags in SlingshotLevelTest).
const std::vector<std::vector<glm::vec3>> kSecondBossStrokes = {{{-3.0f, 4.5f, 0}, {-0.8f, 1.0f, 0}},
                                                                {{-3.0f, 4.5f, 0}, {4.0f, 2.5f, 0}},
                                                                {{-3.0f, 4.5f, 0}, {4.0f, 2.5f, 0}},
                                                                {{-3.0f, 4.5f, 0}, {4.0f, 2.5f, 0}},
                                                                {{-3.0f, 4.5f, 0}, {4.0f, 2.5f, 0}}};
const std::vector<std::vector<glm::vec3>> kLastBossStrokes = {{{-3.5f, 5.5f, 0}, {-0.1f, 5.0f, 0}, {0.7f, 1.2f, 0}},
                                                              {{-3.5f, 4.5f, 0}, {4.2f, 2.5f, 0}},
                                                              {{-3.5f, 4.5f, 0}, {4.2f, 2.5f, 0}},
                                                              {{-3.5f, 4.5f, 0}, {4.2f, 2.5f, 0}},
                                                              {{-3.5f, 4.5f, 0}, {4.2f, 2.5f, 0}},
                                                              {{-3.5f, 4.5f, 0}, {4.2f, 2.5f, 0}}};
// A shot low along each runners' lane in turn, three times over.
const std::vector<std::vector<glm::vec3>> kRunnerStrokes = {{{3.5f, 0.3f, 0}},  {{-3.5f, 0.3f, 0}}, {{3.5f, 0.3f, 0}},
                                                            {{-3.5f, 0.3f, 0}}, {{3.5f, 0.3f, 0}},  {{-3.5f, 0.3f, 0}}};

std::string ProofName(const ::testing::TestParamInfo<LevelProof>& info) {
  return "Level" + std::to_string(info.param.level);
}

INSTANTIATE_TEST_SUITE_P(
    ThirdToSixthGroups, LevelProofTest,
    ::testing::Values(
        LevelProof{11, {{{2.7f, 0.5f, 0}}, {{4.8f, 3.8f, 0}}}},
        LevelProof{13, {{{1.5f, 7.6f, 0}, {3.6f, 7.0f, 0}, {4.1f, 1.2f, 0}}, {{1.5f, 7.6f, 0}, {6.2f, 3.8f, 0}}}},
        LevelProof{14, {{{-1.8f, 0.5f, 0}}}},
        LevelProof{16, {{{0.0f, 1.2f, 0}}, {{3.5f, 3.6f, 0}}}},
        LevelProof{17, {{{-1.5f, 2.8f, 0}, {0.9f, 4.2f, 0}}, {{1.0f, 6.5f, 0}, {4.6f, 0.8f, 0}}}},
        LevelProof{19, {{{-3.8f, 4.5f, 0}, {-5.8f, 2.8f, 0}}, {{3.8f, 4.6f, 0}}, {{5.9f, 1.0f, 0}}}},
        LevelProof{20, kSecondBossStrokes},
        LevelProof{22, {{{0.4f, 6.4f, 0}, {1.8f, 4.6f, 0}}, {{1.8f, 6.5f, 0}, {6.8f, 1.2f, 0}}}},
        LevelProof{23, {{{-1.0f, 4.0f, 0}, {1.7f, 1.4f, 0}}}},
        LevelProof{24,
                   {{{-2.6f, 4.0f, 0}},
                    {{0.5f, 7.6f, 0}, {2.0f, 7.0f, 0}, {2.55f, 1.4f, 0}},
                    {{-2.0f, 7.4f, 0}, {4.6f, 7.8f, 0}, {5.8f, 7.2f, 0}, {6.9f, 0.6f, 0}}}},
        LevelProof{26, {{{0.4f, 5.5f, 0}, {1.9f, 1.4f, 0}}}},
        LevelProof{27, {{{0.0f, 5.2f, 0}, {1.3f, 3.4f, 0}}, {{3.7f, 7.6f, 0}, {5.6f, 7.0f, 0}, {5.9f, 3.1f, 0}}}},
        LevelProof{28, {{{1.9f, 4.2f, 0}}}},
        LevelProof{29, {{{-3.2f, 4.6f, 0}, {-5.9f, 2.8f, 0}}, {{5.2f, 4.4f, 0}}}},
        LevelProof{30, kLastBossStrokes}),
    ProofName);

// A bonus level is won when its timer ends; the win pays only for the runners the strokes shot.
class BonusLevelProofTest : public ::testing::TestWithParam<LevelProof> {};

TEST_P(BonusLevelProofTest, TheTimerEndsOnAWinThatPaysForTheRunnersShot) {
  const LevelProof& proof = GetParam();
  Game game;
  ASSERT_TRUE(game.Boot(proof.level));
  game.Seconds(1.2f);
  ASSERT_TRUE(LevelManager::Instance->isBonusLevel);
  Play(game, proof.strokes);
  game.Seconds(std::max(LevelManager::Instance->Outcome().bonusTimeLeft, 0.0f) + 4.0f);
  EXPECT_TRUE(Visible(game, "WinScreen"));
  EXPECT_GT(GameManager::Instance->curLevelKills, 0);
  EXPECT_GT(platform::Store::GetFloat("CONSUMABLE_coins_UNITS"), 0.0f);
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

INSTANTIATE_TEST_SUITE_P(ThirdToSixthGroups, BonusLevelProofTest,
                         ::testing::Values(LevelProof{15, kRunnerStrokes}, LevelProof{25, kRunnerStrokes}), ProofName);

// Every character of the level stands in the picture on a phone, a tall phone and a landscape screen.
class LevelFramingTest : public ::testing::TestWithParam<int> {};

TEST_P(LevelFramingTest, EveryoneIsInViewOnEachScreenShape) {
  const struct {
    int width, height;
  } shapes[] = {{1080, 1920}, {1080, 2400}, {1920, 1080}};
  for (const auto& shape : shapes) {
    const std::string what = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Game game(shape.width, shape.height);
    ASSERT_TRUE(game.Boot(GetParam()));
    game.Frames(1);
    ExpectEveryoneInView(what.c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(ThirdToSixthGroups, LevelFramingTest, ::testing::Range(11, 31),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Won from the splash, the last boss level pays its boss bonus, and its Next control starts the level list over.
TEST(PlayTest, TheLastBossLevelReachedFromTheSplashStartsTheListOver) {
  Game game;
  platform::Store::SetInt("CUR_LEVEL_INDEX", 29);
  platform::Store::SetInt("CUR_LEVEL_NUMBER", 30);
  ASSERT_TRUE(game.Boot(kSplashScene));
  game.Seconds(4.0f);
  ASSERT_EQ(game.ActiveScene(), 30);
  Play(game, kLastBossStrokes);
  ASSERT_TRUE(Visible(game, "WinScreen"));
  EXPECT_EQ(RowLabel(game, 0), "5x Kills");
  EXPECT_GE(platform::Store::GetFloat("CONSUMABLE_coins_UNITS"), 5 * 50 + 3000);

  game.Click("Canvas/WinScreen/NextButton");
  game.Seconds(2.0f);
  ASSERT_EQ(game.ActiveScene(), kFirstLevel) << "the level list starts over";
  EXPECT_EQ(GameManager::Instance->bossesCount, 0);
  EXPECT_EQ(platform::Store::GetInt("CUR_LEVEL_NUMBER"), 31);
}

// RESTART on the HUD: a new attempt at once, reported as a restart; the loss on its way goes with its screen and
// its advertisement. A win on its way stands.
TEST(PlayTest, TheHudRestartStartsANewAttemptAtOnceWithNoLossScreenOrAdvertisement) {
  Game game;
  ASSERT_TRUE(game.Boot(kFirstLevel));
  game.Seconds(0.5f);
  platform::SendMessage(platform::FindObjectOfType<Player>()->GetObject(), "Die");
  game.Seconds(1.0f);
  ASSERT_TRUE(LevelManager::Instance->IsPlayerDead());
  game.Click("Canvas/SafeArea/CommonLevelScreen/RestartButton");
  game.Seconds(4.0f);
  EXPECT_EQ(game.ActiveScene(), kFirstLevel);
  EXPECT_FALSE(LevelManager::Instance->IsPlayerDead()) << "a fresh attempt";
  EXPECT_FALSE(Visible(game, "LoseScreen"));
  EXPECT_EQ(Interstitials(game.sdk), 0);
  EXPECT_EQ(Events(game.sdk), std::vector<std::string>{"Level Restarted 1"});

  std::vector<KillableCharacter*> enemies;
  platform::FindObjectsOfType(enemies);
  for (KillableCharacter* enemy : enemies) {
    if (!enemy->GetObject().CompareTag("Player")) platform::SendMessage(enemy->GetObject(), "Die");
  }
  game.Frames(2);
  game.Click("Canvas/SafeArea/CommonLevelScreen/RestartButton");
  game.Seconds(3.0f);
  EXPECT_TRUE(Visible(game, "WinScreen")) << "the cleared level is won all the same";
  EXPECT_EQ(Events(game.sdk), (std::vector<std::string>{"Level Restarted 1", "Level Complete 1"}));
  EXPECT_EQ(game.ErrorLines(), 0) << game.Errors();
}

}  // namespace
}  // namespace play_tests
