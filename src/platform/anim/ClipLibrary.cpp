/*
 * Maps a clip file's resolved path to its parsed set or its error text, reading the file on the
 * first request. Callers share one set through a plain pointer, while the library owns it.
 */
#include "platform/anim/ClipLibrary.h"

#include <filesystem>
#include <map>
#include <memory>

#include "platform/anim/AnimationClipSet.h"
#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"

namespace platform {
namespace {

struct Entry {
  std::unique_ptr<AnimationClipSet> clips;
  std::string error;
};

std::map<std::filesystem::path, Entry>& Library() {
  static std::map<std::filesystem::path, Entry> library;
  return library;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
  return text;
}

Entry Read(const std::filesystem::path& file) {
  nlohmann::json json;
  if (std::string error; !JsonFile::Read(file, json, error)) return {nullptr, "animation file " + error};
  auto clips = std::make_unique<AnimationClipSet>();
  LoadContext ctx(file.string());
  clips->Read(json, ctx);
  if (ctx.Failed()) return {nullptr, Joined(ctx.Errors())};
  return {std::move(clips), {}};
}

}  // namespace

const AnimationClipSet* ClipLibrary::Load(std::string_view name, std::string& error) {
  const std::optional<std::filesystem::path> file = Assets::Resolve(Assets::Root() / "animations", name, ".json");
  if (!file) {
    error = "\"" + std::string(name) + "\" is not a name inside the animations folder";
    return nullptr;
  }
  auto [it, inserted] = Library().try_emplace(*file);
  // Runs only for a path not yet in the library; a failed file keeps its null set and message, so
  // later calls repeat the error without reading.
  if (inserted) it->second = Read(*file);
  error = it->second.error;
  return it->second.clips.get();
}

// Ends every pointer Load gave out; a mixer bound to one must bind again before its next Write.
void ClipLibrary::Clear() { Library().clear(); }

}  // namespace platform
