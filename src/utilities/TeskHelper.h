#pragma once
// Small stand-alone operations of the utility kit: random picks without repetition, list shuffling, whole numbers
// to and from text, the clipboard, tablet detection, English ordinals and whether the pointer is over the screen
// layer.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace TeskUtilities {

class TeskHelper {
 public:
  // Distinct numbers of [minNumber, maxNumber) in random order: outputCount of them, or the whole range for 0;
  // none for a negative count. A count beyond the range gives the whole range, with a warning line.
  static std::vector<int> RandomizeWithoutRepeat(int minNumber, int maxNumber, int outputCount);
  // Forward Fisher-Yates, in place.
  template <class T>
  static void ShuffleList(std::vector<T>& ts);
  // Whole numbers between separators (optional sign and surrounding spaces each); a trailing piece that is no
  // number is dropped. Empty, with an error line, when a piece before a separator is no number or the separator
  // is empty.
  static std::optional<std::vector<int>> ConverStringToIntList(std::string_view s, std::string_view separator);
  static std::string ConvertIntListToString(std::span<const int> intList, std::string_view separator);
  static void CopyToClipboard(const std::string& s);
  // A screen diagonal over 6.5 inches; a screen of unknown density (0 dpi) is none.
  static bool IsTablet();
  // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th; a negative number without a suffix.
  static std::string NumberToPosition(int number);
  // The pointer, or a touch that began this frame, over a screen element that takes the pointer.
  static bool IsPointerOverUI();

  // The standard whole-number reading: optional spaces, an optional sign, digits, optional spaces.
  static std::optional<int> ParseInt(std::string_view text);
};

template <class T>
void TeskHelper::ShuffleList(std::vector<T>& ts) {
  const int count = static_cast<int>(ts.size());
  for (int i = 0; i < count - 1; ++i) {
    using std::swap;
    swap(ts[static_cast<size_t>(i)], ts[static_cast<size_t>(platform::Random::Range(i, count))]);
  }
}

}  // namespace TeskUtilities
