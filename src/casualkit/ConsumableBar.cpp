#include "casualkit/ConsumableBar.h"

#include <array>
#include <cstdio>

namespace TeskCasualGameKit {

PLATFORM_REGISTER(ConsumableBar)

namespace {
// Whole values without a point, at most seven significant digits, exponent form beyond them.
std::string GeneralFormat(float value) {
  std::array<char, 32> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.7G", static_cast<double>(value));
  return buffer.data();
}
}  // namespace

void ConsumableBar::Describe(platform::TypeBuilder<ConsumableBar>& t) {
  t.Field("amountTXT", &ConsumableBar::amountTXT)
      .Field("iconRT", &ConsumableBar::iconRT)
      .Field("curAmount", &ConsumableBar::curAmount);
}

void ConsumableBar::SetAmount(float amount) {
  curAmount = amount;
  if (amountTXT) amountTXT->SetText(GeneralFormat(amount));
}

}  // namespace TeskCasualGameKit
