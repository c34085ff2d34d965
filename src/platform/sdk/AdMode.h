#pragma once
// How a run serves advertisements: none at all (the run has no publisher SDK), simulated screens, or every
// request failing.
#include <optional>
#include <string_view>

namespace platform {

enum class AdMode { Off = 0, Sim = 1, Fail = 2 };

// "off", "sim" or "fail"; nothing for any other text.
std::optional<AdMode> ParseAdMode(std::string_view text);

}  // namespace platform
