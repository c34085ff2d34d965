/*
 * Turns requested weighted draws into counts, bars and percentages. Start and the button only ask
 * for draws; Update works them off in batches, DrawOnce tallies each number and Show repaints from
 * the tallies. ResetDraws sizes the tally for the range, so it has to run before the first draw.
 */
#include "gallery/WeightedHistogram.h"

#include <algorithm>
#include <string>

#include "utilities/RandomWeighted.h"
#include "utilities/TeskHelper.h"

PLATFORM_REGISTER(WeightedHistogram)

namespace {
constexpr int kBurst = 100;
}  // namespace

void WeightedHistogram::Describe(platform::TypeBuilder<WeightedHistogram>& t) {
  t.Field("min", &WeightedHistogram::min)
      .Field("max", &WeightedHistogram::max)
      .Field("table", &WeightedHistogram::table)
      .Field("bars", &WeightedHistogram::bars)
      .Field("shares", &WeightedHistogram::shares)
      .Field("summaryTXT", &WeightedHistogram::summaryTXT)
      .Field("drawsPerFrame", &WeightedHistogram::drawsPerFrame, {1, 1000})
      .Field("startingDraws", &WeightedHistogram::startingDraws, {0, 1000000})
      .Field("startingAxis", &WeightedHistogram::startingAxis, {1, 1000000})
      .Method("DrawHundred", &WeightedHistogram::DrawHundred)
      .Method("ResetDraws", &WeightedHistogram::ResetDraws);
}

void WeightedHistogram::Start() {
  ResetDraws();
  // Set after ResetDraws, which clears pending.
  pending = startingDraws;
}

void WeightedHistogram::ResetDraws() {
  counts.assign(static_cast<size_t>(std::max(max - min + 1, 0)), 0);
  draws = pending = 0;
  axis = startingAxis;
  Show();
}

void WeightedHistogram::Update() {
  if (burst.Trigger()) pending += kBurst;
  if (pending <= 0) return;
  // With 100 pending and 3 per frame, 33 frames draw 3 and the last draws 1.
  const int now = std::min(pending, drawsPerFrame);
  for (int i = 0; i < now; ++i) DrawOnce();
  pending -= now;
  Show();
}

void WeightedHistogram::DrawOnce() {
  const int number = TeskUtilities::RandomWeighted::PickRandom(min, max, table);
  // A number outside the range has no slot in counts and goes uncounted.
  if (number < min || number > max) return;
  int& count = counts[static_cast<size_t>(number - min)];
  ++count;
  ++draws;
  lastNumber = number;
  while (count > axis) axis *= 2;
}

void WeightedHistogram::Show() {
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i < bars.size() && bars[i]) bars[i]->fillAmount = static_cast<float>(counts[i]) / static_cast<float>(axis);
    if (i < shares.size() && shares[i]) {
      // Adding half of draws rounds to the nearest percent: 1 of 6 gives (100 + 3) / 6 = 17. The
      // shares need not add up to 100.
      const int percent = draws > 0 ? (counts[i] * 100 + draws / 2) / draws : 0;
      shares[i]->SetText(std::to_string(percent) + "%");
    }
  }
  if (!summaryTXT) return;
  summaryTXT->SetText(draws == 0 ? "No draws yet"
                                 : "The " + TeskUtilities::TeskHelper::NumberToPosition(draws) + " draw gave " +
                                       std::to_string(lastNumber));
}
