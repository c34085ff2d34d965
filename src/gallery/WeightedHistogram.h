#pragma once
// The kits scene's weighted draws as a live histogram: a few draws a frame while draws are asked for, one bar per
// number of the range growing with its count (the axis doubles when a bar reaches its end), and each number's
// share so far.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/data/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "utilities/TriggerBool.h"
#include "utilities/WeightedNumber.h"

class WeightedHistogram : public platform::Component {
  PLATFORM_TYPE(WeightedHistogram)
 public:
  static void Describe(platform::TypeBuilder<WeightedHistogram>& t);

  void Start() override;
  void Update() override;

  void DrawHundred() { burst.Trigger(true); }
  void ResetDraws();
  const std::vector<int>& Counts() const { return counts; }
  int Draws() const { return draws; }

  int min = 1;
  int max = 6;
  std::vector<TeskUtilities::WeightedNumber> table;
  // One per number of the range, in order.
  std::vector<platform::Ref<platform::Image>> bars;
  std::vector<platform::Ref<platform::Text>> shares;
  platform::Ref<platform::Text> summaryTXT;
  int drawsPerFrame = 3;
  /// Draws asked for when the scene opens.
  int startingDraws = 100;
  /// Counts the axis holds before it first doubles.
  int startingAxis = 40;
  // Armed by the button, read once by the next frame.
  TeskUtilities::TriggerBool burst;

 private:
  void DrawOnce();
  void Show();

  std::vector<int> counts;
  int draws = 0;
  int pending = 0;
  int axis = 40;
  int lastNumber = 0;
};
