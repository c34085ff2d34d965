#pragma once
// A level's proof: the input script that wins it, shipped beside the levels as proofs/<scene>.json, with its par,
// the number of shots it takes, kept beside its events. A hero's strokes are points of the level's drawing plane
// ("level" space) and a sling's drags shares of the screen ("screen" space), so a proof plays alike at every
// screen shape and however the camera frames the level. A bonus level's proof also keeps how many runners came and
// how many it stopped by the time the level ended ("runners": {"stopped": 9, "of": 12}), the share its stars are
// measured against.
#include <array>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ScriptedInputSource.h"

class LevelProof {
 public:
  using ScriptEvent = platform::ScriptedInputSource::ScriptEvent;
  using Space = platform::ScriptedInputSource::Space;

  // A bonus level's runners when its proof has played out: `stopped` of the `of` that came.
  struct Runners {
    int stopped = 0;
    int of = 0;
    bool operator==(const Runners&) const = default;
  };

  // The screens a proof must win on, in pixels: a phone's (the headless screen, where the solver searches), a tall
  // phone's and a landscape screen's.
  static constexpr std::array<glm::ivec2, 3> kScreens = {glm::ivec2(1080, 1920), glm::ivec2(1080, 2400),
                                                         glm::ivec2(1920, 1080)};

  // Where the proof of the scene named `scene` ("Level12") ships.
  static std::filesystem::path FileOf(const std::string& scene);
  // False with `error` naming the file, the JSON pointer and what was expected: no file, no script, no par, or
  // runners that do not add up.
  bool Load(const std::filesystem::path& file, std::string& error);
  // The same from a file's parsed JSON; `file` names it in errors.
  bool Read(const nlohmann::json& root, const std::string& file, std::string& error);
  // The script with its par counted from the events (and a bonus level's runners); whole or not at all, false with
  // `error` set.
  static bool Save(const std::filesystem::path& file, const std::vector<ScriptEvent>& events, std::string& error,
                   const std::optional<Runners>& runners = std::nullopt);
  // Each press of the pointer is one shot: a stroke, or a drag at the sling.
  static int ShotsIn(const std::vector<ScriptEvent>& events);

  int Par() const { return myPar; }
  // Only a bonus level's proof has them.
  const std::optional<Runners>& StoppedRunners() const { return myRunners; }
  Space PointSpace() const { return mySpace; }
  const std::vector<ScriptEvent>& Events() const { return myEvents; }
  // Each shot's pointer from its press to its release, in the proof's space: for strokes, points of the drawing
  // plane (world x and y at z = 0). A press the script never releases ends with its last move.
  std::vector<std::vector<glm::vec2>> Strokes() const;

 private:
  int myPar = 0;
  std::optional<Runners> myRunners;
  Space mySpace = Space::Pixels;
  std::vector<ScriptEvent> myEvents;
};
