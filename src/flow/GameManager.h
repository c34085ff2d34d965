#pragma once
// The one controller that lives for the whole run: which level comes next and the stored progress, the music and
// sound switches, the screen layer shared by all levels and the hook-up to the loaded level's controller.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "casualkit/TextNumberCounter.h"
#include "casualkit/Typewriter.h"
#include "level/LevelOutcome.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipSerializer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/UIElementGroup.h"
#include "utilities/SFXPlayer.h"

class KillStreakBanner;
class LevelManager;
class LevelStarsView;
class SceneLoader;

class GameManager : public platform::Component {
  PLATFORM_TYPE(GameManager)
 public:
  static void Describe(platform::TypeBuilder<GameManager>& t);

  // Where the screens of the attempt at the loaded level stand; the level's own outcome decides them. A win screen
  // is final; a loss for want of rockets gives way to an extra rocket or to a late kill that clears the level.
  enum class Outcome { Playing, WinPending, LosePending, Won, Lost };

  // The highest running level number: far past any real play, and the checkpoint labels (up to four past it) and
  // the next number stay within an int.
  static constexpr int kMaxLevelNumber = 999'999'999;

  // The live game manager; null until one is created and again once it is destroyed.
  static inline GameManager* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // `levelIndex` is the 0-based level position, counted from levelsStartSceneIndex.
  void LoadLevel(int levelIndex, bool instant);
  void LoadSavedLevel(bool instant);
  // After a replay from the level map, back to the furthest level reached.
  void LoadNextLevel();
  void RestartLevel();
  // The HUD's RESTART: a new attempt at once, reported as a restart, with no lose screen and no advertisement. A
  // win on its way stands.
  void RestartNow();
  // The level map's choice of a 0-based level position reached; anything but the furthest one is a replay, which
  // leaves the stored progress where it is.
  void PlayFromMap(int levelIndex);
  // The 0-based position of the furthest level reached (the stored one), and whether a position is reached: every
  // one up to it, and all of them once the level list has been played through.
  int FurthestLevelIndex();
  bool IsReached(int levelIndex);
  bool IsReplay() const { return curReplay; }
  void ToggleMusic();
  void ToggleSFX();
  void ToggleReduceFlashes();
  int CurLevelNumber() const { return curLevelNumber; }
  void AttemptToGetExtraRocket();
  void AttemptToRevive();

  // Set by the template's data.
  platform::Ref<SceneLoader> sceneLoader;
  platform::Ref<platform::AudioSource> musicSource;
  int levelsStartSceneIndex = 0;
  int levelsCount = 1;
  bool showInstructionsOnOpen = true;
  platform::Ref<platform::UIElementGroup> instructionsUIEG;
  // Types the instructions out on the first level, where the hero's hand hint shows the stroke beside them.
  platform::Ref<TeskCasualGameKit::Typewriter> instructionsTypewriter;
  platform::Ref<platform::UIElement> musicOnUIE;
  platform::Ref<platform::UIElement> musicOffUIE;
  platform::Ref<platform::UIElement> sfxOnUIE;
  platform::Ref<platform::UIElement> sfxOffUIE;
  // The "reduce flashes" switch: flashes shown, flashes reduced.
  platform::Ref<platform::UIElement> flashesOnUIE;
  platform::Ref<platform::UIElement> flashesReducedUIE;
  platform::Ref<platform::UIElement> coinsUIE;
  platform::Ref<platform::UIElementGroup> commonLevelScreenUIEG;
  platform::Ref<platform::UIElementGroup> loseScreenUIEG;
  platform::Ref<platform::Object> loseScreenExtraRocketPanel;
  platform::Ref<platform::Object> loseScreenRevivePanel;
  // Why the level was lost.
  platform::Ref<platform::Text> loseReasonTXT;
  std::string playerHitReason = "You were hit";
  std::string ownRocketReason = "Hit by your own rocket";
  std::string debrisReason = "Hit by debris";
  std::string outOfRocketsReason = "Out of rockets";
  std::string outOfStonesReason = "Out of stones";
  // The extra rocket's offer, or the extra stone's in a sling level.
  platform::Ref<platform::Text> extraRocketLabelTXT;
  std::string extraRocketLabel = "+1 ROCKET";
  std::string extraStoneLabel = "+1 STONE";
  // Where a rewarded video that cannot be shown says so.
  platform::Ref<platform::Text> adMessageTXT;
  std::string noVideoMessage = "No video available, try again later";
  platform::Ref<platform::UIElementGroup> winScreenUIEG;
  std::vector<platform::Ref<platform::Object>> winScreenRows;
  std::vector<platform::Ref<platform::Text>> winScreenRowText;
  std::vector<platform::Ref<TeskCasualGameKit::TextNumberCounter>> winScreenRowGold;
  // The stars of the win, above its rows.
  platform::Ref<LevelStarsView> winStars;
  // Coins for each star a level earns for the first time, paid on its own row.
  int coinsPerNewStar = 25;
  platform::Ref<KillStreakBanner> killStreakBanner;
  std::shared_ptr<platform::AudioClip> winMusic;
  platform::Ref<platform::Image> checkpointProgressBar;
  std::vector<platform::Ref<platform::Object>> checkpointProgressPoints;
  std::vector<platform::Ref<platform::Text>> checkpointNumbers;
  // One per marker: the stars of that level.
  std::vector<platform::Ref<LevelStarsView>> checkpointStars;
  platform::Ref<platform::Image> checkPointIcon;
  std::string bonusLevelIcon;
  // Entry k is the icon of the level at position 10 * (k + 1).
  std::vector<std::string> bossIcons;
  platform::Ref<platform::UIElementGroup> bonusLevelTransition;
  platform::Ref<platform::UIElementGroup> bossLevelTransition;
  bool enableAnalytics = true;
  platform::Ref<platform::Object> analyticsOffWarning;
  bool enableGuidingHand = false;
  platform::Ref<platform::RectTransform> hand;

  // Run-time state.
  platform::Ref<LevelManager> currentLevel;
  int curLevelNumber = 1;
  bool instructionIsVisible = false;
  std::optional<TeskUtilities::SFXPlayer::SFXRef> winSFXRef;
  bool loadedLevelIsLastSaved = false;
  float normalMusicVolume = 1.0f;
  int curLevelLaunchedRockets = 0;
  int curLevelKills = 0;
  int curLevelDoubleKills = 0;
  int curLevelTripleKills = 0;
  int curLevelQuadraKills = 0;
  int curLevelPentaKills = 0;
  int curLevelMegaKills = 0;
  int lastReportedKillStreak = 0;
  int bossesCount = 0;
  bool revived = false;
  std::vector<int> deadEnemieIndecies;
  Outcome curOutcome = Outcome::Playing;
  // The level played is one before the furthest reached, chosen on the level map: NEXT goes back to the furthest.
  bool curReplay = false;

 private:
  void OnLevelLoaded();
  void HookLevel(LevelManager& level);
  void UnhookLevel(LevelManager& level);
  void ResetLevelCounters();
  void UpdateCheckpointBar();
  void ShowLevelScreens();
  void ApplyStoredSwitches();
  // The stored number, within 1 to kMaxLevelNumber.
  int StoredLevelNumber();
  // The position stored, -1 before the first run; one that names no scene is mended to 0.
  int StoredLevelIndex();
  void ReturnToFurthestLevel();
  void UpdateCheckpointStars(int firstPosition);
  // Whether a level position has a scene in the build list.
  bool NamesScene(int levelIndex) const;
  // The 0-based position of the active scene in the level list.
  int ActiveLevelPosition();
  platform::Ref<platform::UIElementGroup> TransitionFor(int levelIndex) const;

  // Level outcome.
  void OnEnemyDeath(bool lastOne);
  void OnLevelOutcome();
  void BeginWin();
  void ShowLossOffer(const LevelOutcome& outcome);
  const std::string& DeathReason(LevelOutcome::HeroDeath death) const;
  void OnPlayerDrawingInitiated();
  void OnPlayerRocketLaunched();
  void OnKillStreak(int enemiesKilled);
  void WinCurrentLevel();
  void LoseCurrentLevel();
  void ApplyReportedKillStreak();
  void RevivePlayer();
  void GiveExtraRocket();
  // What one win pays beside its kills and streaks.
  struct WinBonus {
    bool pays = true;       // false: this win was paid already, only new stars pay
    bool bossLevel = false; // the boss bonus is due
    int newStars = 0;
  };
  // Stores the stars of the win at the active level; the stars won and the bonus the win pays.
  int RecordStars(WinBonus& bonus);
  // Fills the shown rows of the win screen; returns the coins they pay.
  int FillWinScreenRows(const WinBonus& bonus);
  void FillWinScreenRow(size_t row, int count, const char* label, int coins);
  void AskForRewardedVideo(void (GameManager::*grant)());
  void AskForInterstitial();
};
