#pragma once
// A full-screen page the SDK draws over the game: a dimmed backdrop, a title, a line of text and controls.
// It lives on its own top canvas and survives scene loads; Close destroys it.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace platform {

class SdkScreen {
 public:
  static constexpr int kSortingOrder = 30000;

  SdkScreen(const std::string& name, const std::string& title);
  ~SdkScreen();
  SdkScreen(const SdkScreen&) = delete;
  SdkScreen& operator=(const SdkScreen&) = delete;

  // A button named `name` under the screen, stacked from the bottom; its click runs `onClick`.
  void AddControl(const std::string& name, const std::string& label, std::function<void()> onClick);
  void SetMessage(const std::string& message);
  void Close();

  Object* Root() const { return myRoot.Get(); }

 private:
  Ref<Object> myRoot;
  Ref<Text> myMessageTXT;
  int myControlCount = 0;
};

}  // namespace platform
