/*
 * Maps a kill count to a label, shows it with a sound and schedules its hiding.
 */
#include "flow/KillStreakBanner.h"

#include "utilities/SFXPlayer.h"

PLATFORM_REGISTER(KillStreakBanner)

void KillStreakBanner::Describe(platform::TypeBuilder<KillStreakBanner>& t) {
  t.Field("label", &KillStreakBanner::label)
      .Field("element", &KillStreakBanner::element)
      .Field("labels", &KillStreakBanner::labels)
      .Field("sound", &KillStreakBanner::sound)
      .Field("showTime", &KillStreakBanner::showTime, {0, 60})
      .Method("Hide", &KillStreakBanner::Hide);
}

void KillStreakBanner::Show(int enemiesKilled) {
  const int index = KillStreak::Kind(enemiesKilled);
  // A streak without a label returns here, before the timer is touched, so a banner already
  // showing keeps its remaining time.
  if (index < 0 || index >= static_cast<int>(labels.size())) return;
  if (label) label->SetText(labels[static_cast<size_t>(index)]);
  if (element) element->Show(true);
  if (TeskUtilities::SFXPlayer* sfx = TeskUtilities::SFXPlayer::Instance) sfx->PlayClip(sound, 1.0f, 1.0f);
  // A newer streak restarts the showing time.
  CancelInvoke("Hide");
  // The method is named by string, so a rename of Hide must reach both calls here and Describe.
  Invoke("Hide", showTime);
}

void KillStreakBanner::Hide() {
  if (element) element->Hide(true);
}
