#pragma once
// Whether this run shows the level designer's tools (the level test panel); players never see them.
namespace platform {

class DeveloperMode {
 public:
  static inline bool enabled = false;
};

}  // namespace platform
