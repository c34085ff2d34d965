#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/data/AtomicFile.h"

namespace platform {

bool Screenshot::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() < rowBytes * static_cast<std::size_t>(height)) {
    Log::Error("Screenshot: no image to write to " + path);
    return false;
  }
  // The image is made in memory and written whole, so every write and the close are checked (a full disk leaves
  // no empty file that looks like a screenshot). A negative stride from the last row turns the rows without a copy.
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  const std::uint8_t* lastRow = rgba.data() + rowBytes * static_cast<std::size_t>(height - 1);
  if (stbi_write_png_to_func(append, &png, width, height, 4, lastRow, -static_cast<int>(rowBytes)) == 0) {
    Log::Error("Screenshot: the image for " + path + " could not be encoded");
    return false;
  }
  if (const std::string error = AtomicFile::Write(path, png); !error.empty()) {
    Log::Error("Screenshot: cannot write " + path + ": " + error);
    return false;
  }
  Log::Info("Screenshot: wrote " + path);
  return true;
}

}  // namespace platform
