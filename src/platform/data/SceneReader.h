#pragma once
// Builds scenes and prototypes from their JSON files. Nothing is woken here; a file with any error
// builds nothing.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class LoadContext;
class Object;
class Scene;

class SceneReader {
 public:
  // `path` is relative to the assets folder, or a file path of its own. Null (every error logged) on failure.
  static std::unique_ptr<Scene> Load(const std::string& path, int buildIndex);
  static std::unique_ptr<Scene> LoadFromJson(const nlohmann::json& json, const std::string& file, int buildIndex);
  // A template file: one object node at the top. Null with the errors joined into `error`.
  static std::unique_ptr<Object> LoadPrototype(const std::filesystem::path& file, std::string& error);
  static std::unique_ptr<Object> LoadPrototypeFromJson(const nlohmann::json& json, const std::string& file,
                                                       std::string& error);

 private:
  static std::unique_ptr<Object> BuildObject(const nlohmann::json& node, LoadContext& ctx, const std::string& ptr);
  static void ReadObjectKeys(Object& object, const nlohmann::json& node, LoadContext& ctx, const std::string& ptr);
  static void ReadObjectKey(Object& object, std::string_view key, const nlohmann::json& value, LoadContext& ctx,
                            const std::string& at);
  static void ReadComponents(Object& object, const nlohmann::json& list, LoadContext& ctx, const std::string& ptr);
  static void ReadFields(class Component& component, const nlohmann::json& node, LoadContext& ctx,
                         const std::string& ptr);
};

}  // namespace platform
