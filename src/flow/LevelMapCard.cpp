/*
 * Shows one level's number, stars and colours as its state demands. Each call sets all the parts
 * again, so a card that was locked keeps nothing of that look once its level is reached.
 */
#include "flow/LevelMapCard.h"

#include "platform/core/Object.h"

PLATFORM_REGISTER(LevelMapCard)

void LevelMapCard::Describe(platform::TypeBuilder<LevelMapCard>& t) {
  t.Field("button", &LevelMapCard::button)
      .Field("frame", &LevelMapCard::frame)
      .Field("numberTXT", &LevelMapCard::numberTXT)
      .Field("stars", &LevelMapCard::stars)
      .Field("furthestMark", &LevelMapCard::furthestMark)
      .Field("lockedColor", &LevelMapCard::lockedColor)
      .Field("numberColor", &LevelMapCard::numberColor)
      .Field("lockedNumberColor", &LevelMapCard::lockedNumberColor);
}

void LevelMapCard::Show(int number, State state, int earned, const platform::Color& look) {
  curState = state;
  const bool locked = state == State::Locked;
  if (frame) frame->color = locked ? lockedColor : look;
  if (numberTXT) {
    numberTXT->SetText(std::to_string(number));
    numberTXT->color = locked ? lockedNumberColor : numberColor;
  }
  // For a locked level this hides the stars and makes the view's count 0, whatever was earned.
  if (stars) stars->Show(earned, !locked);
  if (furthestMark) furthestMark->SetActive(state == State::Furthest);
  if (button) button->interactable = !locked;
}
