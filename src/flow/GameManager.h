#pragma once
// The one controller that lives for the whole run: which level comes next and the stored progress, the music and
// sound switches, the screen layer shared by all levels and the hook-up to the loaded level's controller.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "casualkit/TextNumberCounter.h"
#include "casualkit/Typewriter.h"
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
struct LevelOutcome;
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
  void LoadNextLevel();
  void RestartLevel();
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
  platform::Ref<KillStreakBanner> killStreakBanner;
  std::shared_ptr<platform::AudioClip> winMusic;
  platform::Ref<platform::Image> checkpointProgressBar;
  std::vector<platform::Ref<platform::Object>> checkpointProgressPoints;
  std::vector<platform::Ref<platform::Text>> checkpointNumbers;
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
  void OnPlayerDrawingInitiated();
  void OnPlayerRocketLaunched();
  void OnKillStreak(int enemiesKilled);
  void WinCurrentLevel();
  void LoseCurrentLevel();
  void ApplyReportedKillStreak();
  void RevivePlayer();
  void GiveExtraRocket();
  // Fills the shown rows of the win screen; returns the coins they pay.
  int FillWinScreenRows(bool pays);
  void FillWinScreenRow(size_t row, int count, const char* label, int coins);
  void AskForRewardedVideo(void (GameManager::*grant)());
  void AskForInterstitial();
};
