/*
 * Reads and writes a level's proof: a script of input events with the number of shots it takes
 * and, optionally, how many runners it stopped. Load parses the file and passes the JSON to Read,
 * which checks it and fills the members that Strokes later works from. Save takes its events from
 * the caller and derives the par from them.
 */
#include "shared/LevelProof.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "platform/data/Assets.h"
#include "platform/data/JsonFile.h"

namespace {

using Kind = LevelProof::ScriptEvent::Kind;

// An exclusion, so a kind newly added to the enum counts as a pointer event unless it is ruled out
// here.
bool IsPointer(const LevelProof::ScriptEvent& event) { return event.kind != Kind::Key && event.kind != Kind::Text; }

// "runners", when present: {"stopped": K, "of": N} with 0 <= K <= N.
bool ReadRunners(const nlohmann::json& root, const std::string& file, std::optional<LevelProof::Runners>& runners,
                 std::string& error) {
  // Emptied first, so a proof without this member does not keep the runners of an earlier read.
  runners.reset();
  if (!root.contains("runners")) return true;
  const nlohmann::json& found = root["runners"];
  long long of = 0;
  long long stopped = 0;
  // Read before "stopped" because it is that number's upper limit: with "of" 5, a "stopped" of 5
  // passes and 6 is refused as outside 0 to 5.
  if (!found.is_object() || !found.contains("of") || !platform::JsonFile::IntegerIn(found["of"], 0, INT_MAX, of)) {
    error = file + ": /runners/of: expected the runners that came while the proof played, from 0 to " +
            std::to_string(INT_MAX) + ", found " +
            platform::JsonFile::Describe(found.is_object() && found.contains("of") ? found["of"] : found);
    return false;
  }
  if (!found.contains("stopped") || !platform::JsonFile::IntegerIn(found["stopped"], 0, of, stopped)) {
    error = file + ": /runners/stopped: expected the runners the proof stopped, from 0 to " + std::to_string(of) +
            ", found " + platform::JsonFile::Describe(found.contains("stopped") ? found["stopped"] : nlohmann::json());
    return false;
  }
  runners = LevelProof::Runners{static_cast<int>(stopped), static_cast<int>(of)};
  return true;
}

}  // namespace

std::filesystem::path LevelProof::FileOf(const std::string& scene) {
  return platform::Assets::Root() / "proofs" / (scene + ".json");
}

bool LevelProof::Load(const std::filesystem::path& file, std::string& error) {
  nlohmann::json root;
  return platform::JsonFile::Read(file, root, error) && Read(root, file.string(), error);
}

bool LevelProof::Read(const nlohmann::json& root, const std::string& file, std::string& error) {
  std::vector<ScriptEvent> events;
  if (!platform::ScriptedInputSource::Parse(root, file, error, events)) return false;
  long long par = 0;
  // The tests run in this order because indexing a const JSON value needs an object that has the
  // key.
  if (!root.is_object() || !root.contains("par") || !platform::JsonFile::IntegerIn(root["par"], 0, INT_MAX, par)) {
    const nlohmann::json found = root.is_object() && root.contains("par") ? root["par"] : nlohmann::json();
    error = file + ": /par: expected the number of shots the proof takes, from 0 to " +
            std::to_string(INT_MAX) + ", found " + platform::JsonFile::Describe(found);
    return false;
  }
  if (!ReadRunners(root, file, myRunners, error)) return false;
  // Par and events are stored only after every check has passed, so a failed read leaves these two
  // as they were.
  myPar = static_cast<int>(par);
  myEvents = std::move(events);
  const auto pointer = std::find_if(myEvents.begin(), myEvents.end(), IsPointer);
  // The first pointer event decides the space for the whole proof; a script of keys and text alone
  // gets pixels.
  mySpace = pointer == myEvents.end() ? Space::Pixels : pointer->space;
  return true;
}

bool LevelProof::Save(const std::filesystem::path& file, const std::vector<ScriptEvent>& events, std::string& error,
                      const std::optional<Runners>& runners) {
  // The ordered type keeps "par" ahead of "runners".
  nlohmann::ordered_json members = {{"par", ShotsIn(events)}};
  if (runners) members["runners"] = {{"stopped", runners->stopped}, {"of", runners->of}};
  return platform::ScriptedInputSource::SaveFile(file, members, events, error);
}

// Counts presses, whatever follows them, so the result matches the number of strokes that Strokes
// returns for the same events.
int LevelProof::ShotsIn(const std::vector<ScriptEvent>& events) {
  return static_cast<int>(
      std::count_if(events.begin(), events.end(), [](const ScriptEvent& e) { return e.kind == Kind::PointerDown; }));
}

// Pointer events before the first press or between a release and the next press are dropped. A
// press at (1,1), a move to (2,1) and a release there give the two points (1,1) and (2,1); a press
// and release on one spot give a single point.
std::vector<std::vector<glm::vec2>> LevelProof::Strokes() const {
  std::vector<std::vector<glm::vec2>> strokes;
  bool pressed = false;
  for (const ScriptEvent& event : myEvents) {
    if (!IsPointer(event)) continue;
    if (event.kind == Kind::PointerDown) {
      strokes.emplace_back();
      pressed = true;
    }
    // Past this line a press has added a stroke, so strokes.back() is valid.
    if (!pressed) continue;
    // The release lands where the last move did.
    if (strokes.back().empty() || strokes.back().back() != event.position) strokes.back().push_back(event.position);
    if (event.kind == Kind::PointerUp) pressed = false;
  }
  return strokes;
}
