#pragma once
// The player's persistent preferences: ints, floats and strings by key, kept in one JSON file in the data folder.
#include <filesystem>
#include <string>

namespace platform {

// Main thread only. Until Open succeeds (or after it fails) values live in memory and are lost at exit.
class Store {
 public:
  static bool Open(const std::filesystem::path& folder);
  static void Close();
  // $XDG_DATA_HOME/pathblast, else ~/.local/share/pathblast with HOME or the user database's home; empty when
  // the user has no home at all.
  static std::filesystem::path DefaultFolder();

  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();

  // Called by the engine at the end of every frame; cheap when nothing changed.
  static bool Flush();
  static const std::filesystem::path& Folder();
};

}  // namespace platform
