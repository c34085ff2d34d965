#pragma once
// Saves a device's read-back pixels as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Screenshot {
 public:
  // rgba rows run bottom to top as GL reads them; the file gets them top to bottom. Failure is logged.
  static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
};

}  // namespace platform
