#pragma once
// The window's icon: the menu entry's 128-pixel PNG (desktop/icons), compiled into the game by the build.
#include <span>

namespace app {

std::span<const unsigned char> WindowIconPng();

}  // namespace app
