#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include "platform/core/Log.h"

namespace platform {

bool Screenshot::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
    Log::Error("Screenshot: no image to write to " + path);
    return false;
  }
  // A negative stride starting at the last row writes the rows top to bottom without a copy.
  const std::uint8_t* lastRow = rgba.data() + rowBytes * static_cast<std::size_t>(height - 1);
  if (stbi_write_png(path.c_str(), width, height, 4, lastRow, -static_cast<int>(rowBytes)) == 0) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  Log::Info("Screenshot: wrote " + path);
  return true;
}

}  // namespace platform
