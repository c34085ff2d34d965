/*
 * Static helpers that keep no state between calls. Text runs both ways through one pair:
 * ConverStringToIntList cuts at separators and hands each piece to ParseInt, while
 * ConvertIntListToString joins numbers with a separator. Refusals come back as an empty optional,
 * so callers can tell them from an empty list. The device questions read the platform's screen,
 * input and event system at each call and cache nothing.
 */
#include "utilities/TeskHelper.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace TeskUtilities {

namespace {
constexpr float kTabletInches = 6.5f;

std::string_view Trim(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

std::vector<int> TeskHelper::RandomizeWithoutRepeat(int minNumber, int maxNumber, int outputCount) {
  // Widened to 64 bits because the span from the lowest to the highest int does not fit in an int.
  // An empty or reversed range has size 0, so a positive request on it logs the warning and
  // returns an empty list.
  const int64_t size = maxNumber > minNumber ? static_cast<int64_t>(maxNumber) - minNumber : 0;
  int64_t count = outputCount != 0 ? outputCount : size;
  if (count <= 0) return {};
  if (count > size) {
    platform::Log::Warning("RandomizeWithoutRepeat: " + std::to_string(count) + " distinct numbers asked of a range of " +
                           std::to_string(size) + "; giving " + std::to_string(size));
    count = size;
  }
  // A shuffle of the range that stops after `count` picks and keeps only the slots it moved, so a wide range costs
  // no more than the numbers asked for.
  std::unordered_map<int64_t, int64_t> moved;
  // A slot that was never moved still holds its own index, so only displaced slots need an entry.
  const auto slot = [&moved](int64_t index) {
    const auto found = moved.find(index);
    return found == moved.end() ? index : found->second;
  };
  std::vector<int> picked;
  picked.reserve(static_cast<size_t>(count));
  for (int64_t i = 0; i < count; ++i) {
    const int64_t j = platform::Random::Range(i, size);
    const int64_t value = slot(j);
    // Slot i's value moves into the hole at j, and later draws start at i + 1, so slot i is not
    // read again. For [10, 14): i = 0 drawing 2 picks 12 and stores moved[2] = 0; i = 1 drawing 2
    // again then picks 10.
    moved[j] = slot(i);
    picked.push_back(static_cast<int>(minNumber + value));
  }
  return picked;
}

std::optional<int> TeskHelper::ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // std::from_chars accepts a minus but no plus. The plus is dropped by hand, and "+-5" must be
    // refused here or it would read as -5.
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12a", which from_chars would read as 12; a value too large for int
  // arrives as an error.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> TeskHelper::ConverStringToIntList(std::string_view s, std::string_view separator) {
  if (separator.empty()) {
    platform::Log::Error("ConverStringToIntList: the separator is empty");
    return std::nullopt;
  }
  std::vector<int> numbers;
  // The whole separator is passed over, so separators of several characters read back what was written.
  for (size_t at = s.find(separator); at != std::string_view::npos; at = s.find(separator)) {
    const std::optional<int> number = ParseInt(s.substr(0, at));
    if (!number) {
      platform::Log::Error("ConverStringToIntList: \"" + std::string(s.substr(0, at)) + "\" is no whole number");
      return std::nullopt;
    }
    numbers.push_back(*number);
    s.remove_prefix(at + separator.size());
  }
  if (const std::optional<int> last = ParseInt(s)) numbers.push_back(*last);
  return numbers;
}

std::string TeskHelper::ConvertIntListToString(std::span<const int> intList, std::string_view separator) {
  std::string text;
  for (size_t i = 0; i < intList.size(); ++i) {
    if (i > 0) text += separator;
    text += std::to_string(intList[i]);
  }
  return text;
}

void TeskHelper::CopyToClipboard(const std::string& s) { platform::Input::SetClipboard(s); }

bool TeskHelper::IsTablet() {
  const float dpi = platform::Screen::dpi;
  // Written as a negation so that a NaN density is refused along with zero and negative ones.
  if (!(dpi > 0.0f)) return false;
  const float width = static_cast<float>(platform::Screen::width) / dpi;
  const float height = static_cast<float>(platform::Screen::height) / dpi;
  return std::sqrt(width * width + height * height) > kTabletInches;
}

std::string TeskHelper::NumberToPosition(int number) {
  std::string text = std::to_string(number);
  if (number < 0) return text;
  const int lastTwo = number % 100;
  // The teens go before the last-digit switch: 111 leaves 11 and gets "th", although its last
  // digit is 1.
  if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
  switch (number % 10) {
    case 1: return text + "st";
    case 2: return text + "nd";
    case 3: return text + "rd";
    default: return text + "th";
  }
}

bool TeskHelper::IsPointerOverUI() {
  platform::EventSystem* events = platform::EventSystem::Current();
  if (!events) return false;
  if (events->IsPointerOverGameObject()) return true;
  for (int i = 0; i < platform::Input::TouchCount(); ++i) {
    const platform::Touch& touch = platform::Input::GetTouch(i);
    if (touch.phase == platform::TouchPhase::Began && events->IsPointerOverGameObject(touch.fingerId)) return true;
  }
  return false;
}

}  // namespace TeskUtilities
