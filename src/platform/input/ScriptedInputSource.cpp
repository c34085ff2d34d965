#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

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
  const json& events = root.is_object() && root.contains("events") ? root["events"] : root;
  const std::string base = root.is_object() ? "/events" : "";
  if (!events.is_array()) return Fail(error, file, base.empty() ? "/" : base, "an array of events", events);
  // The frames that land from frame 0 to INT_MAX once shifted.
  const long long lowest = std::max(0LL, -static_cast<long long>(frameOffset));
  const long long highest = INT_MAX - std::max(0LL, static_cast<long long>(frameOffset));
  std::vector<ScriptEvent> loaded;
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
    if (node.contains("pointer")) {
      const json& kind = node["pointer"];
      if (kind == "down") event.kind = ScriptEvent::Kind::PointerDown;
      else if (kind == "move") event.kind = ScriptEvent::Kind::PointerMove;
      else if (kind == "up") event.kind = ScriptEvent::Kind::PointerUp;
      else return Fail(error, file, at + "/pointer", "\"down\", \"move\" or \"up\"", kind);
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
  for (const ScriptEvent& event : loaded) Add(event);
  return true;
}

bool ScriptedInputSource::SaveFile(const std::filesystem::path& file, const std::vector<ScriptEvent>& events,
                                   std::string& error) {
  using Ordered = nlohmann::ordered_json;
  static constexpr const char* kPointer[] = {"down", "move", "up"};
  Ordered list = Ordered::array();
  for (const ScriptEvent& event : events) {
    Ordered entry = {{"frame", event.frame}};
    switch (event.kind) {
      case ScriptEvent::Kind::PointerDown:
      case ScriptEvent::Kind::PointerMove:
      case ScriptEvent::Kind::PointerUp:
        entry["pointer"] = kPointer[static_cast<int>(event.kind)];
        entry["x"] = event.position.x;
        entry["y"] = event.position.y;
        break;
      case ScriptEvent::Kind::Key: entry["key"] = event.text; break;
      case ScriptEvent::Kind::Text: entry["text"] = event.text; break;
    }
    list.push_back(std::move(entry));
  }
  error = AtomicFile::Write(file, JsonLayout::Format(Ordered{{"events", list}}));
  return error.empty();
}

void ScriptedInputSource::Add(const ScriptEvent& event) {
  auto at = std::upper_bound(myEvents.begin() + static_cast<std::ptrdiff_t>(myNext), myEvents.end(), event.frame,
                             [](int frame, const ScriptEvent& e) { return frame < e.frame; });
  myEvents.insert(at, event);
}

void ScriptedInputSource::Poll(InputState& state) {
  // A scripted key is pressed for one frame.
  for (const std::string& key : myReleasePending) state.ReleaseKey(key);
  myReleasePending.clear();
  while (myNext < myEvents.size() && myEvents[myNext].frame <= Time::frameCount) Apply(myEvents[myNext++], state);
}

void ScriptedInputSource::Apply(const ScriptEvent& event, InputState& state) {
  Touch* finger = state.touches.empty() ? nullptr : &state.touches.front();
  switch (event.kind) {
    case ScriptEvent::Kind::PointerDown:
      state.PointerPress(event.position);
      state.touches.insert(state.touches.begin(), Touch{0, event.position, TouchPhase::Began});
      break;
    case ScriptEvent::Kind::PointerMove:
      state.PointerMove(event.position);
      if (finger) {
        finger->position = event.position;
        if (finger->phase != TouchPhase::Began) finger->phase = TouchPhase::Moved;
      }
      break;
    case ScriptEvent::Kind::PointerUp:
      state.PointerRelease(event.position);
      if (finger) {
        finger->position = event.position;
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
