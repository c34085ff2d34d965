/*
 * Turns a mode's lower-case name into its AdMode by exact, case-sensitive match, so "Sim" gives
 * nullopt.
 */
#include "platform/sdk/AdMode.h"

namespace platform {

std::optional<AdMode> ParseAdMode(std::string_view text) {
  if (text == "off") return AdMode::Off;
  if (text == "sim") return AdMode::Sim;
  if (text == "fail") return AdMode::Fail;
  return std::nullopt;
}

}  // namespace platform
