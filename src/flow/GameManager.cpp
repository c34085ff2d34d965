#include "flow/GameManager.h"

#include <algorithm>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "camera/CameraEffects.h"
#include "casualkit/ConsumablesManager.h"
#include "characters/Boss.h"
#include "flow/AdsManager.h"
#include "flow/KillStreakBanner.h"
#include "flow/LevelAnalytics.h"
#include "flow/LevelStars.h"
#include "flow/LevelStarsView.h"
#include "flow/SceneLoader.h"
#include "level/LevelManager.h"
#include "platform/sdk/PublisherSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Store.h"
#include "platform/input/Input.h"
#include "shared/LevelProof.h"

namespace {

constexpr const char* kLevelNumberKey = "CUR_LEVEL_NUMBER";
constexpr const char* kLevelIndexKey = "CUR_LEVEL_INDEX";
constexpr const char* kMusicKey = "MUSIC_ON";
constexpr const char* kSfxKey = "SFX_ON";
constexpr const char* kReduceFlashesKey = "REDUCE_FLASHES";
// The running number of the level whose win has paid its coins. Coins are stored at the win and the level moves on
// only at NEXT: a game ended on the win screen replays that level, whose win must not pay again.
constexpr const char* kPaidLevelNumberKey = "PAID_LEVEL_NUMBER";
// Seconds between deciding an attempt and showing its screen. A player death within this time
// still turns a pending win into a loss.
constexpr float kOutcomeDelay = 2.5f;
constexpr int kCoinsPerKill = 50;
constexpr int kBossLevelCoins = 3000;
// A row's counter shows 0, then counts up after this many seconds.
constexpr float kRowCountDelay = 0.5f;

// Each kind of kill streak: the counter a reported streak adds to, and its win row.
struct StreakKind {
  // A pointer to the counter member lets one table serve both the counting of streaks and the
  // filling of the win rows.
  int GameManager::*counter;
  const char* label;
  int coinsPerStreak;
};
constexpr StreakKind kStreakKinds[KillStreak::kKinds] = {{&GameManager::curLevelDoubleKills, "x Double Kills", 50},
                                       {&GameManager::curLevelTripleKills, "x Triple Kills", 100},
                                       {&GameManager::curLevelQuadraKills, "x Quadra Kills", 150},
                                       {&GameManager::curLevelPentaKills, "x Penta Kills", 200},
                                       {&GameManager::curLevelMegaKills, "x Mega Kills", 250}};

// A switch is a pair of elements of which exactly one is visible.
void ShowSwitch(const platform::Ref<platform::UIElement>& onUIE, const platform::Ref<platform::UIElement>& offUIE,
                bool on, bool animate) {
  if (onUIE) on ? onUIE->Show(animate) : onUIE->Hide(animate);
  if (offUIE) on ? offUIE->Hide(animate) : offUIE->Show(animate);
}

// A stored switch as the game reads it, 0 or 1: any other number is kept as the boolean it stands for.
int StoredSwitch(const char* key, int defaultValue) {
  const int stored = platform::Store::GetInt(key, defaultValue);
  if (stored == 0 || stored == 1) return stored;
  platform::Log::Warning(std::string("Stored ") + key + " is " + std::to_string(stored) + ", not 0 or 1; it is now 1");
  platform::Store::SetInt(key, 1);
  return 1;
}

// The 1-to-5 place of level position p in its group of five, also for positions outside the level list.
int PlaceInGroup(int position) {
  // The remainder of a negative number is negative in C++, so 5 is added before the second
  // remainder. Position 7 gives 2, position 10 gives 0 and so 5, and position -3 gives -3, then 2.
  const int remainder = ((position % 5) + 5) % 5;
  return remainder == 0 ? 5 : remainder;
}

}  // namespace

PLATFORM_REGISTER(GameManager)

void GameManager::Describe(platform::TypeBuilder<GameManager>& t) {
  t.Field("sceneLoader", &GameManager::sceneLoader)
      .Field("musicSource", &GameManager::musicSource)
      .Field("levelsStartSceneIndex", &GameManager::levelsStartSceneIndex, {0, 1000})
      .Field("levelsCount", &GameManager::levelsCount, {1, 10000})
      .Field("showInstructionsOnOpen", &GameManager::showInstructionsOnOpen)
      .Field("instructionsUIEG", &GameManager::instructionsUIEG)
      .Field("instructionsTypewriter", &GameManager::instructionsTypewriter)
      .Field("musicOnUIE", &GameManager::musicOnUIE)
      .Field("musicOffUIE", &GameManager::musicOffUIE)
      .Field("sfxOnUIE", &GameManager::sfxOnUIE)
      .Field("sfxOffUIE", &GameManager::sfxOffUIE)
      .Field("flashesOnUIE", &GameManager::flashesOnUIE)
      .Field("flashesReducedUIE", &GameManager::flashesReducedUIE)
      .Field("coinsUIE", &GameManager::coinsUIE)
      .Field("commonLevelScreenUIEG", &GameManager::commonLevelScreenUIEG)
      .Field("loseScreenUIEG", &GameManager::loseScreenUIEG)
      .Field("loseScreenExtraRocketPanel", &GameManager::loseScreenExtraRocketPanel)
      .Field("loseScreenRevivePanel", &GameManager::loseScreenRevivePanel)
      .Field("loseReasonTXT", &GameManager::loseReasonTXT)
      .Field("playerHitReason", &GameManager::playerHitReason)
      .Field("ownRocketReason", &GameManager::ownRocketReason)
      .Field("debrisReason", &GameManager::debrisReason)
      .Field("outOfRocketsReason", &GameManager::outOfRocketsReason)
      .Field("outOfStonesReason", &GameManager::outOfStonesReason)
      .Field("extraRocketLabelTXT", &GameManager::extraRocketLabelTXT)
      .Field("adMessageTXT", &GameManager::adMessageTXT)
      .Field("noVideoMessage", &GameManager::noVideoMessage)
      .Field("extraRocketLabel", &GameManager::extraRocketLabel)
      .Field("extraStoneLabel", &GameManager::extraStoneLabel)
      .Field("winScreenUIEG", &GameManager::winScreenUIEG)
      .Field("winScreenRows", &GameManager::winScreenRows)
      .Field("winScreenRowText", &GameManager::winScreenRowText)
      .Field("winScreenRowGold", &GameManager::winScreenRowGold)
      .Field("winStars", &GameManager::winStars)
      .Field("coinsPerNewStar", &GameManager::coinsPerNewStar, {0, 1e6})
      .Field("killStreakBanner", &GameManager::killStreakBanner)
      .Field("winMusic", &GameManager::winMusic)
      .Field("checkpointProgressBar", &GameManager::checkpointProgressBar)
      .Field("checkpointProgressPoints", &GameManager::checkpointProgressPoints)
      .Field("checkpointNumbers", &GameManager::checkpointNumbers)
      .Field("checkpointStars", &GameManager::checkpointStars)
      .Field("checkPointIcon", &GameManager::checkPointIcon)
      .Field("bonusLevelIcon", &GameManager::bonusLevelIcon)
      .Field("bossIcons", &GameManager::bossIcons)
      .Field("bonusLevelTransition", &GameManager::bonusLevelTransition)
      .Field("bossLevelTransition", &GameManager::bossLevelTransition)
      .Field("enableAnalytics", &GameManager::enableAnalytics)
      .Field("analyticsOffWarning", &GameManager::analyticsOffWarning)
      .Field("enableGuidingHand", &GameManager::enableGuidingHand)
      .Field("hand", &GameManager::hand)
      .Method("LoadNextLevel", &GameManager::LoadNextLevel)
      .Method("RestartLevel", &GameManager::RestartLevel)
      .Method("RestartNow", &GameManager::RestartNow)
      .Method("ToggleMusic", &GameManager::ToggleMusic)
      .Method("ToggleSFX", &GameManager::ToggleSFX)
      .Method("ToggleReduceFlashes", &GameManager::ToggleReduceFlashes)
      .Method("AttemptToGetExtraRocket", &GameManager::AttemptToGetExtraRocket)
      .Method("AttemptToRevive", &GameManager::AttemptToRevive)
      .Method("WinCurrentLevel", &GameManager::WinCurrentLevel)
      .Method("LoseCurrentLevel", &GameManager::LoseCurrentLevel)
      .Method("GiveExtraRocket", &GameManager::GiveExtraRocket);
}

void GameManager::Awake() {
  // A second manager, such as one placed in a scene that is loaded again, removes itself before it
  // touches the SDK or the music.
  if (Instance && Instance != this) {
    platform::Destroy(&GetObject());
    return;
  }
  Instance = this;
  if (platform::PublisherSdk* sdk = platform::PublisherSdk::Current()) sdk->Initialize();
  // Remembered because a win turns the music down to 0 and the next loaded level has to bring it
  // back to this value.
  if (musicSource) normalMusicVolume = musicSource->Volume();
  if (!enableAnalytics && analyticsOffWarning) analyticsOffWarning->SetActive(true);
  // The progress, the outcome and the load callback live in this object, so it has to outlast the
  // scene it started in.
  platform::DontDestroyOnLoad(GetObject());
}

// A duplicate lives on until the end of the frame it was destroyed in: it must not act meanwhile.
void GameManager::Start() {
  if (Instance != this) return;
  // The opening scene may itself be a level, as when a designer runs one directly. If it is not,
  // currentLevel stays null and the level screens wait for LoadSavedLevel.
  OnLevelLoaded();
  if (currentLevel) ShowLevelScreens();
  ApplyStoredSwitches();
  if (hand) hand->GetObject().SetActive(enableGuidingHand);
}

void GameManager::Update() {
  if (Instance != this) return;
  if (enableGuidingHand && hand) {
    const glm::vec2 pointer = platform::Input::PointerPosition();
    // The hand follows the pointer in x and y and keeps its own depth.
    hand->GetTransform().SetPosition({pointer.x, pointer.y, hand->GetTransform().Position().z});
  }
  if (platform::Input::GetKeyDown("e")) GiveExtraRocket();
}

void GameManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live manager.
  if (Instance == this) Instance = nullptr;
}

// The level being left is let go at once: a second NEXT or RESTART while the next one loads does nothing.
void GameManager::LoadLevel(int levelIndex, bool instant) {
  if (currentLevel) {
    UnhookLevel(*currentLevel);
    currentLevel->TerminateLevel();
    currentLevel = nullptr;
  }
  // Nothing of the attempt being left may show over the next one.
  CancelInvoke("WinCurrentLevel");
  CancelInvoke("LoseCurrentLevel");
  if (TeskCasualGameKit::ConsumablesManager* consumables = TeskCasualGameKit::ConsumablesManager::Instance) {
    consumables->FinishAnimations();
  }
  if (!NamesScene(levelIndex)) {
    const int scenes = platform::Engine::Instance().Scenes().SceneCountInBuildSettings();
    const long long buildIndex = static_cast<long long>(levelIndex) + levelsStartSceneIndex;
    platform::Log::Error("Level position " + std::to_string(levelIndex + 1LL) + " has build index " +
                         std::to_string(buildIndex) + ", which is not in the build list (" + std::to_string(scenes) +
                         " scenes); loading level position 1");
    levelIndex = 0;
  }
  if (!sceneLoader) {
    platform::Log::Error("GameManager has no scene loader; level position " + std::to_string(levelIndex + 1) +
                         " was not loaded");
    return;
  }
  const platform::Ref<GameManager> self(this);
  sceneLoader->LoadLevel(
      levelIndex + levelsStartSceneIndex,
      [self] {
        if (self) self->OnLevelLoaded();
      },
      instant, TransitionFor(levelIndex));
}

void GameManager::LoadSavedLevel(bool instant) {
  int index = StoredLevelIndex();
  curLevelNumber = StoredLevelNumber();
  curReplay = false;
  loadedLevelIsLastSaved = true;
  if (index == -1) {
    platform::Store::SetInt(kLevelIndexKey, 0);
    LevelAnalytics::LevelStarted(enableAnalytics, curLevelNumber);
    index = 0;
  }
  ShowLevelScreens();
  LoadLevel(index, instant);
}

int GameManager::StoredLevelIndex() {
  const int index = platform::Store::GetInt(kLevelIndexKey, -1);
  if (index == -1 || NamesScene(index)) return index;
  platform::Log::Warning("Stored " + std::string(kLevelIndexKey) + " " + std::to_string(index) +
                         " names no scene of the build list; it is now 0");
  platform::Store::SetInt(kLevelIndexKey, 0);
  return 0;
}

int GameManager::FurthestLevelIndex() { return std::max(StoredLevelIndex(), 0); }

// Once the number has run past the stored position, the list has been played through (the number keeps counting
// where the positions start over).
bool GameManager::IsReached(int levelIndex) {
  if (levelIndex < 0 || levelIndex >= levelsCount || !NamesScene(levelIndex)) return false;
  const int furthest = FurthestLevelIndex();
  return levelIndex <= furthest || StoredLevelNumber() > furthest + 1;
}

// The win or loss on the screen makes way for the level chosen. Its number is its position: the map's number.
void GameManager::PlayFromMap(int levelIndex) {
  if (!IsReached(levelIndex)) {
    platform::Log::Warning("GameManager: level position " + std::to_string(levelIndex + 1LL) +
                           " is not reached yet; it is not played");
    return;
  }
  curReplay = levelIndex != FurthestLevelIndex();
  curLevelNumber = curReplay ? levelIndex + 1 : StoredLevelNumber();
  if (winScreenUIEG) winScreenUIEG->Hide(true);
  if (loseScreenUIEG) loseScreenUIEG->Hide(true);
  LoadLevel(levelIndex, false);
}

// The furthest level was started when it was first reached: its start is not reported again.
void GameManager::ReturnToFurthestLevel() {
  curReplay = false;
  curLevelNumber = StoredLevelNumber();
  LoadLevel(FurthestLevelIndex(), false);
}

int GameManager::StoredLevelNumber() {
  const int stored = platform::Store::GetInt(kLevelNumberKey, 1);
  const int number = std::clamp(stored, 1, kMaxLevelNumber);
  if (number != stored) {
    platform::Log::Warning("Stored " + std::string(kLevelNumberKey) + " " + std::to_string(stored) +
                           " is not within 1 to " + std::to_string(kMaxLevelNumber) + "; it is now " +
                           std::to_string(number));
    platform::Store::SetInt(kLevelNumberKey, number);
  }
  return number;
}

bool GameManager::NamesScene(int levelIndex) const {
  const long long buildIndex = static_cast<long long>(levelIndex) + levelsStartSceneIndex;
  return buildIndex >= 0 && buildIndex < platform::Engine::Instance().Scenes().SceneCountInBuildSettings();
}

// The number stops at its ceiling rather than run past what the game counts.
void GameManager::LoadNextLevel() {
  if (!currentLevel) return;
  if (curReplay) {
    ReturnToFurthestLevel();
    return;
  }
  const int playedPosition = ActiveLevelPosition();
  curLevelNumber = curLevelNumber < kMaxLevelNumber ? curLevelNumber + 1 : kMaxLevelNumber;
  platform::Store::SetInt(kLevelNumberKey, curLevelNumber);
  // The next level pays, also one that keeps the number at its ceiling.
  platform::Store::DeleteKey(kPaidLevelNumberKey);
  const int nextPosition = playedPosition + 1 < levelsCount ? playedPosition + 1 : 0;
  platform::Store::SetInt(kLevelIndexKey, nextPosition);
  LevelAnalytics::LevelStarted(enableAnalytics, curLevelNumber);
  LoadLevel(nextPosition, false);
}

void GameManager::RestartLevel() {
  // Replays the same position; neither the level number nor the stored progress changes.
  if (currentLevel) LoadLevel(ActiveLevelPosition(), false);
}

// A loss on its way is dropped with its screen and advertisement (the level load cancels them).
void GameManager::RestartNow() {
  if (!currentLevel || curOutcome == Outcome::WinPending || curOutcome == Outcome::Won) return;
  if (curOutcome == Outcome::Lost && loseScreenUIEG) loseScreenUIEG->Hide(true);
  LevelAnalytics::LevelRestarted(enableAnalytics, curLevelNumber);
  RestartLevel();
}

void GameManager::ToggleMusic() {
  const bool on = StoredSwitch(kMusicKey, 1) == 1;
  if (musicSource) musicSource->SetMute(on);
  platform::Store::SetInt(kMusicKey, on ? 0 : 1);
  ShowSwitch(musicOnUIE, musicOffUIE, !on, true);
}

void GameManager::ToggleSFX() {
  const bool on = StoredSwitch(kSfxKey, 1) == 1;
  if (TeskUtilities::SFXPlayer::Instance) TeskUtilities::SFXPlayer::Instance->Mute(on);
  else platform::Log::Error("GameManager: no sound effects player to mute");
  platform::Store::SetInt(kSfxKey, on ? 0 : 1);
  ShowSwitch(sfxOnUIE, sfxOffUIE, !on, true);
}

void GameManager::ToggleReduceFlashes() {
  const bool reduce = StoredSwitch(kReduceFlashesKey, 0) == 0;
  platform::Store::SetInt(kReduceFlashesKey, reduce ? 1 : 0);
  TeskUtilities::CameraEffects::reduceFlashes = reduce;
  ShowSwitch(flashesOnUIE, flashesReducedUIE, !reduce, true);
}

void GameManager::OnLevelLoaded() {
  LevelManager* level = platform::FindObjectOfType<LevelManager>();
  currentLevel = level;
  if (!level) return;
  curOutcome = Outcome::Playing;
  ResetLevelCounters();
  // Each level pays the boss bonus for its own bosses.
  std::vector<Boss*> bosses;
  platform::FindObjectsOfType(bosses);
  bossesCount = static_cast<int>(bosses.size());
  HookLevel(*level);
  // A sling level has no hero to draw from: its sling shows how to aim.
  if (loadedLevelIsLastSaved && showInstructionsOnOpen && !level->Sling()) {
    if (instructionsUIEG) instructionsUIEG->Show(true);
    loadedLevelIsLastSaved = false;
    instructionIsVisible = true;
    const bool firstLevel = curLevelNumber == 1;
    if (firstLevel && instructionsTypewriter) instructionsTypewriter->StartTyping();
    level->ShowShootingZoneHighlighter(firstLevel);
  }
  if (winSFXRef) winSFXRef->Stop();
  if (musicSource) musicSource->SetVolume(normalMusicVolume);
  UpdateCheckpointBar();
  if (revived) {
    level->KillEnemiesByIndieces(deadEnemieIndecies);
    revived = false;
  }
}

void GameManager::HookLevel(LevelManager& level) {
  level.OnEnemyDeath.Add(this, &GameManager::OnEnemyDeath);
  level.OnOutcomeChanged.Add(this, &GameManager::OnLevelOutcome);
  level.OnDrawingInitiated.Add(this, &GameManager::OnPlayerDrawingInitiated);
  level.OnPlayerRocketLaunched.Add(this, &GameManager::OnPlayerRocketLaunched);
  level.OnKillStreak.Add(this, &GameManager::OnKillStreak);
}

void GameManager::UnhookLevel(LevelManager& level) {
  level.OnEnemyDeath.Remove(this, &GameManager::OnEnemyDeath);
  level.OnOutcomeChanged.Remove(this, &GameManager::OnLevelOutcome);
  level.OnDrawingInitiated.Remove(this, &GameManager::OnPlayerDrawingInitiated);
  level.OnPlayerRocketLaunched.Remove(this, &GameManager::OnPlayerRocketLaunched);
  level.OnKillStreak.Remove(this, &GameManager::OnKillStreak);
}

void GameManager::ResetLevelCounters() {
  curLevelLaunchedRockets = 0;
  curLevelKills = 0;
  curLevelDoubleKills = 0;
  curLevelTripleKills = 0;
  curLevelQuadraKills = 0;
  curLevelPentaKills = 0;
  curLevelMegaKills = 0;
}

// Markers and icon follow the scene's position; the labels follow the running level number. A scene opened
// outside the level list stands first in its group.
void GameManager::UpdateCheckpointBar() {
  const int position = std::max(ActiveLevelPosition() + 1, 1);
  const int place = PlaceInGroup(position);
  if (checkpointProgressBar) checkpointProgressBar->fillAmount = static_cast<float>(place - 1) * 0.25f;
  for (size_t i = 0; i < checkpointProgressPoints.size(); ++i) {
    if (checkpointProgressPoints[i]) checkpointProgressPoints[i]->SetActive(static_cast<int>(i) < place);
  }
  const int groupEnd = position - place + 5;
  if (checkPointIcon) {
    const int bossIcon = groupEnd / 10 - 1;
    if (groupEnd % 2 != 0) {
      checkPointIcon->sprite = bonusLevelIcon;
    } else if (bossIcon >= 0 && bossIcon < static_cast<int>(bossIcons.size())) {
      checkPointIcon->sprite = bossIcons[static_cast<size_t>(bossIcon)];
    } else {
      platform::Log::Warning("GameManager: no boss icon for the level group ending at position " +
                             std::to_string(groupEnd));
    }
  }
  UpdateCheckpointStars(position - place);
  // A level opened on its own (by a designer) plays as level 1 wherever it stands: no label goes below 1.
  const int firstLabel = std::max(curLevelNumber - place + 1, 1);
  for (size_t i = 0; i < checkpointNumbers.size(); ++i) {
    if (checkpointNumbers[i]) checkpointNumbers[i]->SetText(std::to_string(firstLabel + static_cast<int>(i)));
  }
}

// Marker i stands for the level at 0-based position firstPosition + i.
void GameManager::UpdateCheckpointStars(int firstPosition) {
  const std::vector<int> stars = LevelStars::Stored(levelsCount);
  for (size_t i = 0; i < checkpointStars.size(); ++i) {
    const long long position = static_cast<long long>(firstPosition) + static_cast<long long>(i);
    const bool listed = position >= 0 && position < static_cast<long long>(stars.size());
    if (checkpointStars[i]) checkpointStars[i]->Show(listed ? stars[static_cast<size_t>(position)] : 0, listed);
  }
}

void GameManager::ShowLevelScreens() {
  if (coinsUIE) coinsUIE->Show(true);
  if (commonLevelScreenUIEG) commonLevelScreenUIEG->Show(true);
}

void GameManager::ApplyStoredSwitches() {
  const bool musicOn = StoredSwitch(kMusicKey, 1) == 1;
  if (musicSource && !musicOn) musicSource->SetMute(true);
  ShowSwitch(musicOnUIE, musicOffUIE, musicOn, false);
  const bool sfxOn = StoredSwitch(kSfxKey, 1) == 1;
  ShowSwitch(sfxOnUIE, sfxOffUIE, sfxOn, false);
  TeskUtilities::CameraEffects::reduceFlashes = StoredSwitch(kReduceFlashesKey, 0) == 1;
  ShowSwitch(flashesOnUIE, flashesReducedUIE, !TeskUtilities::CameraEffects::reduceFlashes, false);
  if (!sfxOn) {
    if (TeskUtilities::SFXPlayer::Instance) TeskUtilities::SFXPlayer::Instance->Mute(true);
    else platform::Log::Error("GameManager: no sound effects player to mute");
  }
}

int GameManager::ActiveLevelPosition() {
  // Negative for a scene that stands before the first level in the build list.
  return platform::Engine::Instance().Scenes().GetActiveScene().BuildIndex() - levelsStartSceneIndex;
}

platform::Ref<platform::UIElementGroup> GameManager::TransitionFor(int levelIndex) const {
  const int position = levelIndex + 1;
  // Tested first because each multiple of 10 is also a multiple of 5. Index 9 is position 10 and
  // gets the boss transition, index 4 is position 5 and gets the bonus one, and index 5 gets none.
  if (position % 10 == 0) return bossLevelTransition;
  if (position % 5 == 0) return bonusLevelTransition;
  return {};
}

// The level counts the kills that pay: runners shot after a bonus level's end, or kills once the hero is dead,
// count for nothing.
void GameManager::OnEnemyDeath(bool) {
  if (currentLevel) curLevelKills = currentLevel->Outcome().kills;
}

// The level decides; the screens follow after the outcome delay.
void GameManager::OnLevelOutcome() {
  if (!currentLevel) return;
  const LevelOutcome outcome = currentLevel->Outcome();
  if (outcome.state == LevelOutcome::State::Cleared && curOutcome != Outcome::WinPending &&
      curOutcome != Outcome::Won) {
    BeginWin();
  } else if (outcome.state == LevelOutcome::State::Lost) {
    // A pending win turns into the loss by itself when it finds the level lost.
    if (winSFXRef) winSFXRef->Stop();
    if (curOutcome == Outcome::Playing) {
      curOutcome = Outcome::LosePending;
      Invoke("LoseCurrentLevel", kOutcomeDelay);
    } else if (curOutcome == Outcome::Lost) {
      ShowLossOffer(outcome);
    }
  }
}

// Also after a loss for want of rockets, when a late kill clears the level: its screen makes way for the win.
void GameManager::BeginWin() {
  CancelInvoke("LoseCurrentLevel");
  if (curOutcome == Outcome::Lost && loseScreenUIEG) loseScreenUIEG->Hide(true);
  curOutcome = Outcome::WinPending;
  Invoke("WinCurrentLevel", kOutcomeDelay);
  if (musicSource) musicSource->SetVolume(0.0f);
  if (TeskUtilities::SFXPlayer* sfx = TeskUtilities::SFXPlayer::Instance) {
    winSFXRef = sfx->PlayClip(winMusic, 1.0f, 1.0f);
  }
}

void GameManager::OnPlayerDrawingInitiated() {
  if (!instructionIsVisible) return;
  if (instructionsUIEG) instructionsUIEG->Hide(true);
  instructionIsVisible = false;
}

void GameManager::OnPlayerRocketLaunched() {
  ApplyReportedKillStreak();
  if (currentLevel) curLevelLaunchedRockets = currentLevel->Outcome().rocketsLaunched;
}

void GameManager::OnKillStreak(int enemiesKilled) {
  // Each report replaces the one before. Reports of 2 and then 3 between two launches count as one
  // triple kill and no double, though the banner is shown for both.
  lastReportedKillStreak = enemiesKilled;
  if (killStreakBanner) killStreakBanner->Show(enemiesKilled);
}

void GameManager::ApplyReportedKillStreak() {
  if (const int kind = KillStreak::Kind(lastReportedKillStreak); kind >= 0) ++(this->*kStreakKinds[kind].counter);
  lastReportedKillStreak = 0;
}

void GameManager::WinCurrentLevel() {
  if (curOutcome != Outcome::WinPending) return;
  if (currentLevel && currentLevel->Outcome().IsLost()) {
    LoseCurrentLevel();
    return;
  }
  curOutcome = Outcome::Won;
  if (currentLevel) currentLevel->MakePlayerInvincible();
  if (winScreenUIEG) winScreenUIEG->Show(true);
  ApplyReportedKillStreak();
  // Stored with the coins, in the same save: a game killed on this screen finds both or neither. A replay moves no
  // progress, so a game killed on its screen plays the furthest level next, which must still pay.
  WinBonus bonus;
  if (!curReplay) {
    bonus.pays = platform::Store::GetInt(kPaidLevelNumberKey, 0) != curLevelNumber;
    if (!bonus.pays) {
      platform::Log::Info("GameManager: level " + std::to_string(curLevelNumber) +
                          " was paid for already (the game last ended on its win screen); this win pays nothing");
    }
    platform::Store::SetInt(kPaidLevelNumberKey, curLevelNumber);
  }
  const int stars = RecordStars(bonus);
  if (winStars) winStars->Show(stars);
  const int coins = FillWinScreenRows(bonus);
  if (TeskCasualGameKit::ConsumablesManager* consumables = TeskCasualGameKit::ConsumablesManager::Instance) {
    // A win that pays nothing flies no coin.
    if (coins > 0) consumables->AddUnits("coins", static_cast<float>(coins));
  } else {
    platform::Log::Error("GameManager: no consumables manager, " + std::to_string(coins) + " coins not paid");
  }
  AskForInterstitial();
  LevelAnalytics::LevelComplete(enableAnalytics, curLevelNumber);
}

// Streak rows follow the kills row in the kinds' order; kinds with no streak take no row, so shown rows stay
// together. A win that does not pay shows its counts with no coins.
int GameManager::FillWinScreenRows(const WinBonus& bonus) {
  int total = bonus.pays ? curLevelKills * kCoinsPerKill + (bonus.bossLevel ? kBossLevelCoins : 0) : 0;
  FillWinScreenRow(0, curLevelKills, "x Kills", total);
  size_t row = 1;
  for (const StreakKind& kind : kStreakKinds) {
    const int count = this->*kind.counter;
    if (count <= 0) continue;
    const int coins = bonus.pays ? count * kind.coinsPerStreak : 0;
    FillWinScreenRow(row++, count, kind.label, coins);
    total += coins;
  }
  // Each star is new once ever: its coins need no other guard. A game that pays nothing for stars shows no row.
  if (bonus.newStars > 0 && coinsPerNewStar > 0) {
    const int coins = bonus.newStars * coinsPerNewStar;
    FillWinScreenRow(row++, bonus.newStars, "x New Stars", coins);
    total += coins;
  }
  for (size_t left = row; left < winScreenRows.size(); ++left) {
    if (winScreenRows[left]) winScreenRows[left]->SetActive(false);
  }
  return total;
}

// A screen with too few rows shows what it has; the coins are paid in full all the same.
void GameManager::FillWinScreenRow(size_t row, int count, const char* label, int coins) {
  const std::string text = std::to_string(count) + label;
  // The three lists run in parallel, and a row is used only if each of them has a non-null entry
  // for it.
  if (row >= winScreenRows.size() || row >= winScreenRowText.size() || row >= winScreenRowGold.size() ||
      !winScreenRows[row] || !winScreenRowText[row] || !winScreenRowGold[row]) {
    platform::Log::Error("GameManager: the win screen has no complete row " + std::to_string(row) + " for \"" + text +
                         "\" (" + std::to_string(coins) + " coins)");
    return;
  }
  winScreenRows[row]->SetActive(true);
  winScreenRowText[row]->SetText(text);
  winScreenRowGold[row]->SetNumber(coins, kRowCountDelay, false, true);
}

// The level's proof measures the win. A boss level pays its bonus on every win that moves the game on, and on a
// replay only while the level has no stars: its first win.
int GameManager::RecordStars(WinBonus& bonus) {
  const int position = ActiveLevelPosition();
  const std::vector<int> stored = LevelStars::Stored(levelsCount);
  const bool wonBefore = position >= 0 && position < static_cast<int>(stored.size()) && stored[size_t(position)] > 0;
  bonus.bossLevel = bossesCount >= 1 && (!curReplay || !wonBefore);
  std::optional<LevelProof> proof;
  // Proofs are named after their scene's file, as the level checker finds them.
  const std::string scene =
      std::filesystem::path(platform::Engine::Instance().Scenes().GetActiveScene().Path()).stem().string();
  if (std::string error; !proof.emplace().Load(LevelProof::FileOf(scene), error)) {
    // The level checker names a level without a proof; a designer's level still plays.
    platform::Log::Info("GameManager: no proof to count the stars of " + scene + " by (" + error + "); " +
                        std::to_string(LevelStars::kMost) + " stars");
    proof.reset();
  }
  const LevelOutcome outcome = currentLevel ? currentLevel->Outcome() : LevelOutcome{};
  const int runners = currentLevel ? static_cast<int>(currentLevel->Runners().size()) : 0;
  const int stars = LevelStars::ForWin(proof, outcome.rocketsLaunched, outcome.bonusLevel, outcome.kills, runners);
  bonus.newStars = LevelStars::Record(levelsCount, position, stars);
  UpdateCheckpointStars(position - PlaceInGroup(position + 1) + 1);
  return stars;
}

void GameManager::LoseCurrentLevel() {
  if (curOutcome == Outcome::Won || curOutcome == Outcome::Lost) return;
  curOutcome = Outcome::Lost;
  ShowLossOffer(currentLevel ? currentLevel->Outcome() : LevelOutcome{});
  if (loseScreenUIEG) loseScreenUIEG->Show(true);
  AskForInterstitial();
  LevelAnalytics::LevelFailed(enableAnalytics, curLevelNumber);
}

// A revive after a death, an extra rocket after the rockets ran out.
// What killed the hero, as the lose screen says it; a death the level could not tell is just a hit.
const std::string& GameManager::DeathReason(LevelOutcome::HeroDeath death) const {
  switch (death) {
    case LevelOutcome::HeroDeath::HitByOwnRocket: return ownRocketReason;
    case LevelOutcome::HeroDeath::HitByDebris: return debrisReason;
    case LevelOutcome::HeroDeath::None: break;
  }
  return playerHitReason;
}

// A sling level's shots are stones.
void GameManager::ShowLossOffer(const LevelOutcome& outcome) {
  const bool heroDied = outcome.loss == LevelOutcome::Loss::HeroDied;
  const bool stones = currentLevel && currentLevel->Sling();
  if (loseScreenRevivePanel) loseScreenRevivePanel->SetActive(heroDied);
  if (loseScreenExtraRocketPanel) loseScreenExtraRocketPanel->SetActive(!heroDied);
  if (loseReasonTXT) loseReasonTXT->SetText(heroDied ? DeathReason(outcome.heroDeath) : stones ? outOfStonesReason : outOfRocketsReason);
  if (extraRocketLabelTXT) extraRocketLabelTXT->SetText(stones ? extraStoneLabel : extraRocketLabel);
  if (adMessageTXT) adMessageTXT->SetText("");
}

void GameManager::AskForInterstitial() {
  if (AdsManager::Instance) AdsManager::Instance->AttemptToDisplayInterstitial(curLevelNumber);
  else platform::Log::Warning("GameManager: no ads manager, interstitial skipped");
}

// Closing or failing the advertisement leaves the lose screen up for another try or its other controls.
void GameManager::AttemptToRevive() { AskForRewardedVideo(&GameManager::RevivePlayer); }

void GameManager::AttemptToGetExtraRocket() { AskForRewardedVideo(&GameManager::GiveExtraRocket); }

void GameManager::AskForRewardedVideo(void (GameManager::*grant)()) {
  if (!AdsManager::Instance) {
    platform::Log::Warning("GameManager: no ads manager, no rewarded video to offer");
    return;
  }
  const platform::Ref<GameManager> self(this);
  if (adMessageTXT) adMessageTXT->SetText("");
  // A video that cannot be shown says so; the offer stays for another try.
  AdsManager::Instance->AttemptToDisplayRewardedVideo(
      [self, grant] {
        if (self) ((*self).*grant)();
      },
      [] {},
      [self] {
        if (self && self->adMessageTXT) self->adMessageTXT->SetText(self->noVideoMessage);
      },
      curLevelNumber);
}

void GameManager::RevivePlayer() {
  if (!currentLevel) return;
  revived = true;
  if (loseScreenUIEG) loseScreenUIEG->Hide(true);
  deadEnemieIndecies = currentLevel->GetKilledEnemyIndecies();
  RestartLevel();
}

// An extra rocket is no help to a player who died: that loss is answered by a revive.
void GameManager::GiveExtraRocket() {
  if (!currentLevel || currentLevel->IsPlayerDead()) return;
  currentLevel->GetExtraRocket();
  if (curOutcome == Outcome::LosePending || curOutcome == Outcome::Lost) {
    CancelInvoke("LoseCurrentLevel");
    curOutcome = Outcome::Playing;
  }
  if (loseScreenUIEG) loseScreenUIEG->Hide(true);
}
