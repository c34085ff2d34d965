/*
 * Lights the first earned images of a row and dims the rest, or hides them all.
 */
#include "flow/LevelStarsView.h"

PLATFORM_REGISTER(LevelStarsView)

void LevelStarsView::Describe(platform::TypeBuilder<LevelStarsView>& t) {
  t.Field("stars", &LevelStarsView::stars)
      .Field("earnedColor", &LevelStarsView::earnedColor)
      .Field("missingColor", &LevelStarsView::missingColor);
}

void LevelStarsView::Show(int earned, bool shown) {
  // A hidden row counts as 0 earned, so Earned matches what is on screen.
  curEarned = shown ? earned : 0;
  for (size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    stars[i]->GetObject().SetActive(shown);
    stars[i]->color = static_cast<int>(i) < curEarned ? earnedColor : missingColor;
  }
}
