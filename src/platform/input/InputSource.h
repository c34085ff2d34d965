#pragma once
// Fills the input state once per frame: the SDL window's events, or a script for tests and bots.
#include <string>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputState.h"

namespace platform {

class InputSource : public EngineSystem {
 public:
  InputSource();
  ~InputSource() override;

  void PollInput() final;
  virtual void Poll(InputState& state) = 0;
  virtual std::string Clipboard() { return myClipboard; }
  virtual void SetClipboard(const std::string& text) { myClipboard = text; }

  static InputSource* Current() { return ourCurrent; }

 private:
  static inline InputSource* ourCurrent = nullptr;
  std::string myClipboard;  // sources without a system clipboard keep their own
};

}  // namespace platform
