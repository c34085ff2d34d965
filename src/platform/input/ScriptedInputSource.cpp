/*
 * Turns JSON scripts into a frame-ordered event list, plays that list into the frame's input
 * state, and writes such lists back to disk. Loading parses a whole script into a temporary list
 * and hands its events to Add only once all have passed. Poll then walks the list by an index that
 * only moves forward, comparing frames with Time::frameCount, and Apply turns each due event into
 * pointer, touch, key or text changes. Positions stay in the script's own space until that moment,
 * so they follow the screen size and camera of the frame they play on.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/JsonFile.h"
#include "platform/data/JsonLayout.h"

namespace platform {
namespace {

using nlohmann::json;

/// Pixels off the screen either way; far past any screen, yet small enough for every sum done with them.
constexpr float kMaxCoordinate = 100000.0f;

bool InScreenRange(const json& value, float& out) {
  return JsonFile::FloatIn(value, out) && std::fabs(out) <= kMaxCoordinate;
}

// ReadSpace matches input against SpaceName for these entries, so reading and writing share one
// spelling; a new space needs an entry here and a case in SpaceName and PixelsOf.
constexpr ScriptedInputSource::Space kSpaces[] = {ScriptedInputSource::Space::Pixels, ScriptedInputSource::Space::Level,
                                                  ScriptedInputSource::Space::Screen};

bool ReadSpace(const json& value, ScriptedInputSource::Space& out) {
  for (ScriptedInputSource::Space space : kSpaces) {
    if (value == ScriptedInputSource::SpaceName(space)) {
      out = space;
      return true;
    }
  }
  return false;
}

// Pixels for the screen as it is this frame; nothing for a level point no camera shows.
std::optional<glm::vec2> PixelsOf(const ScriptedInputSource::ScriptEvent& event) {
  using Space = ScriptedInputSource::Space;
  std::optional<glm::vec2> pixels;
  switch (event.space) {
    case Space::Pixels: pixels = event.position; break;
    // A share of (0.5, 0.25) on a 1080 by 1920 screen becomes pixel (540, 480).
    case Space::Screen: pixels = event.position * glm::vec2(Screen::width, Screen::height); break;
    case Space::Level:
      if (ScriptedInputSource::worldToScreen) pixels = ScriptedInputSource::worldToScreen({event.position, 0.0f});
      break;
  }
  // A point on the camera's own plane shows nowhere.
  if (!pixels || !std::isfinite(pixels->x) || !std::isfinite(pixels->y)) return std::nullopt;
  // A level point close to the camera's plane can project to a huge yet finite position, which the
  // check above lets through.
  return glm::clamp(*pixels, -kMaxCoordinate, kMaxCoordinate);
}

bool Fail(std::string& error, const std::string& file, const std::string& pointer, const std::string& what,
          const json& found) {
  error = file + ": " + pointer + ": expected " + what + ", found " + JsonFile::Describe(found);
  return false;
}

}  // namespace

bool ScriptedInputSource::LoadFile(const std::filesystem::path& file, std::string& error, int frameOffset) {
  json parsed;
  return JsonFile::Read(file, parsed, error) && LoadJson(parsed, file.string(), error, frameOffset);
}

bool ScriptedInputSource::LoadJson(const json& root, const std::string& file, std::string& error, int frameOffset) {
  std::vector<ScriptEvent> loaded;
  if (!Parse(root, file, error, loaded, frameOffset)) return false;
  // Nothing is added before the whole script has parsed, so a faulty script leaves the events
  // already queued as they were.
  for (const ScriptEvent& event : loaded) Add(event);
  return true;
}

bool ScriptedInputSource::Parse(const json& root, const std::string& file, std::string& error,
                                std::vector<ScriptEvent>& loaded, int frameOffset) {
  // On failure the list may still hold the events read before the fault, so callers must go by the
  // result, not by the contents.
  loaded.clear();
  Space space = Space::Pixels;
  if (root.is_object() && root.contains("space") && !ReadSpace(root["space"], space))
    return Fail(error, file, "/space", "\"pixels\", \"level\" or \"screen\"", root["space"]);
  // An object without "events" stands in for the array here and is then turned down by the array
  // check.
  const json& events = root.is_object() && root.contains("events") ? root["events"] : root;
  const std::string base = root.is_object() ? "/events" : "";
  if (!events.is_array()) return Fail(error, file, base.empty() ? "/" : base, "an array of events", events);
  // The frames that land from frame 0 to INT_MAX once shifted.
  const long long lowest = std::max(0LL, -static_cast<long long>(frameOffset));
  // With an offset of 100 the range is 0 to INT_MAX - 100; with -30 it is 30 to INT_MAX. The sums
  // use long long because negating the lowest int would overflow an int.
  const long long highest = INT_MAX - std::max(0LL, static_cast<long long>(frameOffset));
  for (size_t i = 0; i < events.size(); ++i) {
    const json& node = events[i];
    const std::string at = base + "/" + std::to_string(i);
    long long frame = 0;
    if (!node.is_object() || !node.contains("frame") || !JsonFile::IntegerIn(node["frame"], lowest, highest, frame))
      return Fail(error, file, at,
                  "an event object with a \"frame\" from " + std::to_string(lowest) + " to " + std::to_string(highest),
                  node);
    ScriptEvent event;
    event.frame = static_cast<int>(frame + frameOffset);
    // The order of these branches decides for a node with several members: "pointer" wins over
    // "key", and "key" over "text".
    if (node.contains("pointer")) {
      event.space = space;
      const json& kind = node["pointer"];
      if (kind == "down") event.kind = ScriptEvent::Kind::PointerDown;
      else if (kind == "move") event.kind = ScriptEvent::Kind::PointerMove;
      else if (kind == "up") event.kind = ScriptEvent::Kind::PointerUp;
      else return Fail(error, file, at + "/pointer", "\"down\", \"move\" or \"up\"", kind);
      // Each contains test must come before its lookup, since operator[] on a const json object
      // requires the key to exist.
      if (!node.contains("x") || !InScreenRange(node["x"], event.position.x) || !node.contains("y") ||
          !InScreenRange(node["y"], event.position.y))
        return Fail(error, file, at, "numbers \"x\" and \"y\" from -" + std::to_string(int(kMaxCoordinate)) + " to " + std::to_string(int(kMaxCoordinate)), node);
    } else if (node.contains("key") && node["key"].is_string()) {
      event.kind = ScriptEvent::Kind::Key;
      event.text = node["key"].get<std::string>();
    } else if (node.contains("text") && node["text"].is_string()) {
      event.kind = ScriptEvent::Kind::Text;
      event.text = node["text"].get<std::string>();
    } else {
      return Fail(error, file, at, "a \"pointer\", \"key\" or \"text\" event", node);
    }
    loaded.push_back(event);
  }
  return true;
}

const char* ScriptedInputSource::SpaceName(Space space) {
  switch (space) {
    case Space::Level: return "level";
    case Space::Screen: return "screen";
    case Space::Pixels: break;
  }
  return "pixels";
}

bool ScriptedInputSource::SaveFile(const std::filesystem::path& file, const std::vector<ScriptEvent>& events,
                                   std::string& error) {
  return SaveFile(file, nlohmann::ordered_json::object(), events, error);
}

bool ScriptedInputSource::SaveFile(const std::filesystem::path& file, const nlohmann::ordered_json& members,
                                   const std::vector<ScriptEvent>& events, std::string& error) {
  using Ordered = nlohmann::ordered_json;
  // Indexed by Kind, so the three pointer kinds must stay the first enumerators, in this order.
  static constexpr const char* kPointer[] = {"down", "move", "up"};
  std::optional<Space> space;
  Ordered list = Ordered::array();
  for (const ScriptEvent& event : events) {
    Ordered entry = {{"frame", event.frame}};
    switch (event.kind) {
      case ScriptEvent::Kind::PointerDown:
      case ScriptEvent::Kind::PointerMove:
      case ScriptEvent::Kind::PointerUp:
        // The first pointer event fixes the space; a later one that differs ends the save before
        // anything is written. Key and text events have no position and are not compared.
        if (space && *space != event.space) {
          error = file.string() + ": pointer events in both \"" + SpaceName(*space) + "\" and \"" +
                  SpaceName(event.space) + "\" space: a script has one";
          return false;
        }
        space = event.space;
        entry["pointer"] = kPointer[static_cast<int>(event.kind)];
        entry["x"] = event.position.x;
        entry["y"] = event.position.y;
        break;
      case ScriptEvent::Kind::Key: entry["key"] = event.text; break;
      case ScriptEvent::Kind::Text: entry["text"] = event.text; break;
    }
    list.push_back(std::move(entry));
  }
  Ordered script = {{"space", SpaceName(space.value_or(Space::Pixels))}};
  for (const auto& [name, value] : members.items()) script[name] = value;
  // Set after the caller's members, so one named "events" cannot replace the list.
  script["events"] = std::move(list);
  error = AtomicFile::Write(file, JsonLayout::Format(script));
  return error.empty();
}

void ScriptedInputSource::Add(const ScriptEvent& event) {
  // The search starts at the first unplayed event, so a late one still plays: with frames 10 and
  // 20 played and 40 waiting, an event for frame 5 goes in before 40 and runs at the next Poll.
  // upper_bound puts equal frames in the order they were added.
  auto at = std::upper_bound(myEvents.begin() + static_cast<std::ptrdiff_t>(myNext), myEvents.end(), event.frame,
                             [](int frame, const ScriptEvent& e) { return frame < e.frame; });
  myEvents.insert(at, event);
}

// Events whose frame was skipped are caught up in order: if the first poll comes at frame 35,
// events of frames 30 and 31 both play then.
void ScriptedInputSource::Poll(InputState& state) {
  // A scripted key is pressed for one frame.
  for (const std::string& key : myReleasePending) state.ReleaseKey(key);
  // Must be emptied before the loop below, because Apply fills it with the keys to release at the
  // next Poll.
  myReleasePending.clear();
  while (myNext < myEvents.size() && myEvents[myNext].frame <= Time::frameCount) Apply(myEvents[myNext++], state);
}

void ScriptedInputSource::Apply(const ScriptEvent& event, InputState& state) {
  // Valid only until the insert in the PointerDown case, which puts another touch at the front and
  // may move the storage.
  Touch* finger = state.touches.empty() ? nullptr : &state.touches.front();
  // With no pixel position the event still takes effect, at the pointer's present place.
  const glm::vec2 position = PixelsOf(event).value_or(state.pointerPosition);
  const std::optional<glm::vec2> levelPoint =
      event.space == Space::Level ? std::optional<glm::vec2>(event.position) : std::nullopt;
  switch (event.kind) {
    case ScriptEvent::Kind::PointerDown:
      state.PointerPress(position, levelPoint);
      // Goes to the front because later moves and releases act on the front touch.
      state.touches.insert(state.touches.begin(), Touch{0, position, TouchPhase::Began});
      break;
    case ScriptEvent::Kind::PointerMove:
      state.PointerMove(position, levelPoint);
      if (finger) {
        finger->position = position;
        // A press and a move played in one Poll leave the touch at Began, so the start of the
        // touch is not lost.
        if (finger->phase != TouchPhase::Began) finger->phase = TouchPhase::Moved;
      }
      break;
    case ScriptEvent::Kind::PointerUp:
      state.PointerRelease(position, levelPoint);
      if (finger) {
        finger->position = position;
        // The touch is only marked as ended; it stays in the list here.
        finger->phase = TouchPhase::Ended;
      }
      break;
    case ScriptEvent::Kind::Key:
      state.PressKey(event.text);
      myReleasePending.push_back(event.text);
      break;
    case ScriptEvent::Kind::Text: state.text += event.text; break;
  }
}

int ScriptedInputSource::LastFrame() const { return myEvents.empty() ? -1 : myEvents.back().frame; }

}  // namespace platform
