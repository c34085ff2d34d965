/*
 * Loads template files into a process-wide library keyed by resolved path and hands out raw
 * pointers to the prototypes it owns. Both Template::Load and the serializer go through
 * TemplateLibrary::Load, which runs the scene reader at most once per file until Clear.
 */
#include "platform/data/Template.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneReader.h"

namespace platform {
namespace {

struct Entry {
  std::unique_ptr<Object> prototype;
  std::string error;
  // True while LoadPrototype runs for this file. A nested load of the same file, as when A refers
  // to B and B to A, finds no prototype yet and gets null with the "contains itself" error.
  bool loading = false;
};

std::map<std::filesystem::path, Entry>& Library() {
  static std::map<std::filesystem::path, Entry> library;
  return library;
}

}  // namespace

Object* TemplateLibrary::Load(const std::filesystem::path& folder, std::string_view name, std::string& error) {
  const std::optional<std::filesystem::path> file = Assets::Resolve(folder, name, ".json");
  if (!file) {
    error = "\"" + std::string(name) + "\" is not a name inside " + folder.string();
    return nullptr;
  }
  auto [it, inserted] = Library().try_emplace(*file);
  // Stays valid while nested loads add entries, since std::map does not move its nodes.
  Entry& entry = it->second;
  // Failures are remembered as well, so a missing file stays an error until Clear, even if it
  // appears later.
  if (!inserted) {
    if (entry.loading) error = "template " + file->string() + " contains itself";
    else error = entry.error;
    return entry.prototype.get();
  }
  if (std::error_code ignored; !std::filesystem::exists(*file, ignored)) {
    entry.error = "template " + file->string() + " not found";
    error = entry.error;
    return nullptr;
  }
  entry.loading = true;
  entry.prototype = SceneReader::LoadPrototype(*file, entry.error);
  entry.loading = false;
  error = entry.error;
  return entry.prototype.get();
}

// Destroys the prototypes, so the pointers in Template values loaded earlier must not be used
// afterwards.
void TemplateLibrary::Clear() { Library().clear(); }

Template Template::Load(std::string_view name) {
  std::string error;
  Object* prototype = TemplateLibrary::Load(Assets::Root() / "templates", name, error);
  if (!prototype) Log::Error("Template \"" + std::string(name) + "\": " + error);
  return Template(std::string(name), prototype);
}

void Serializer<Template>::Read(Template& value, const nlohmann::json& j, LoadContext& ctx, const std::string& ptr) {
  if (j.is_null()) {
    value = Template();
    return;
  }
  if (!j.is_string()) {
    ctx.Expected(ptr, "a template name (string) or null", j);
    return;
  }
  std::string error;
  const std::string name = j.get<std::string>();
  Object* prototype = TemplateLibrary::Load(Assets::Root() / "templates", name, error);
  if (!prototype) ctx.Error(ptr, error);
  value = Template(name, prototype);
}

}  // namespace platform
