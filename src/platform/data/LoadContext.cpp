/*
 * Gathers what goes wrong during a load as lines of text, so reading can go on past an error.
 * Include reads another data file in place through the caller's callback, and Error uses the
 * includes recorded there to name the file a fault lies in. Work put off during reading runs in
 * RunDeferred.
 */
#include "platform/data/LoadContext.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"

namespace platform {

void LoadContext::Error(const std::string& pointer, const std::string& message) {
  // The innermost include holding the place has the longest pointer; of a place read twice, the latest.
  const IncludedFile* from = nullptr;
  for (const IncludedFile& file : myIncludedFiles) {
    // The slash keeps an include at /objects/1 from claiming an error at /objects/10/name. An
    // error at the include's own pointer belongs to the including file.
    const bool inside = pointer.size() > file.pointer.size() && pointer.starts_with(file.pointer) &&
                        pointer[file.pointer.size()] == '/';
    if (inside && (!from || file.pointer.size() >= from->pointer.size())) from = &file;
  }
  const std::string lead = from ? "in \"" + from->name + "\": " : "";
  myErrors.push_back(myFile + ": " + (pointer.empty() ? "/" : pointer) + ": " + lead + message);
}

void LoadContext::Expected(const std::string& pointer, std::string_view what, const nlohmann::json& found) {
  Error(pointer, "expected " + std::string(what) + ", found " + Describe(found));
}

void LoadContext::Include(const nlohmann::json& name, const std::string& pointer,
                          const std::function<void(const nlohmann::json&)>& read) {
  if (!name.is_string()) {
    Expected(pointer, "a data file name (string)", name);
    return;
  }
  const std::string given = name.get<std::string>();
  const std::optional<std::filesystem::path> path = Assets::Resolve(Assets::Root(), given, ".json");
  if (!path) {
    Error(pointer, "\"" + given + "\" is not a name inside the assets folder");
    return;
  }
  const std::string shown = given + ".json";
  // The chain holds just the includes still being read, so the same file may be included twice
  // side by side.
  if (std::find(myIncludeChain.begin(), myIncludeChain.end(), *path) != myIncludeChain.end()) {
    Error(pointer, "\"" + shown + "\" includes itself");
    return;
  }
  nlohmann::json file;
  if (std::string problem; !JsonFile::Load(*path, file, problem)) {
    Error(pointer, "\"" + shown + "\": " + problem);
    return;
  }
  if (!file.is_object()) {
    Error(pointer, "\"" + shown + "\" holds " + Describe(file) + ", not an object");
    return;
  }
  // Recorded before the callback runs, so errors raised in it name this file. Unlike the chain
  // entry it is not popped below, so later errors under the pointer still do.
  myIncludedFiles.push_back({pointer, shown});
  myIncludeChain.push_back(*path);
  read(file);
  myIncludeChain.pop_back();
}

void LoadContext::RunDeferred() {
  // Resolving may not add more work, but keep to an index loop in case it does.
  for (size_t i = 0; i < myDeferred.size(); ++i) myDeferred[i]();
  myDeferred.clear();
}

// For "A/B/C", a top object named A is asked for "B/C" below it. If that fails, the search goes on
// to the next top object named A.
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

std::string LoadContext::Describe(const nlohmann::json& value) { return JsonFile::Describe(value); }

// Far above any level (the busiest builds some 430): a file past it would only take the memory and the time a
// game cannot spare.
bool LoadContext::AddObjects(size_t count, const std::string& pointer) {
  // Taken before the count is added, so only the call that crosses the limit reports it; later
  // calls just return false.
  const bool within = myObjects <= kMaxObjects;
  myObjects += count;
  if (within && myObjects > kMaxObjects) {
    Error(pointer, "the file builds more than " + std::to_string(kMaxObjects) +
                       " objects (the objects of its templates counted): it is refused");
  }
  return myObjects <= kMaxObjects;
}

}  // namespace platform
