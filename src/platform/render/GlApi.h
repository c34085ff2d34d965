#pragma once
// Which GL the window's context speaks; shaders differ only in their #version line.
namespace platform {

enum class GlApi { Es30, Core33 };

}  // namespace platform
