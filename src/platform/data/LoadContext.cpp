#include "platform/data/LoadContext.h"

#include "platform/core/Object.h"

namespace platform {

void LoadContext::Error(const std::string& pointer, const std::string& message) {
  myErrors.push_back(myFile + ": " + (pointer.empty() ? "/" : pointer) + ": " + message);
}

void LoadContext::Expected(const std::string& pointer, std::string_view what, const nlohmann::json& found) {
  Error(pointer, "expected " + std::string(what) + ", found " + Describe(found));
}

void LoadContext::RunDeferred() {
  // Resolving may not add more work, but keep to an index loop in case it does.
  for (size_t i = 0; i < myDeferred.size(); ++i) myDeferred[i]();
  myDeferred.clear();
}

Object* LoadContext::FindPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Object* top : myTops) {
    if (top->Name() != head) continue;
    if (slash == std::string_view::npos) return top;
    if (Transform* found = top->GetTransform().Find(path.substr(slash + 1))) return &found->GetObject();
  }
  return nullptr;
}

std::string LoadContext::Describe(const nlohmann::json& value) {
  std::string text = value.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return std::string(value.type_name()) + " " + text;
}

}  // namespace platform
