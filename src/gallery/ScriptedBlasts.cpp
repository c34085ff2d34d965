/*
 * Walks the whole cue list each frame and sends, by message name, every unsent cue whose time
 * since Start has come.
 */
#include "gallery/ScriptedBlasts.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"

PLATFORM_REGISTER(ScriptedBlasts)

void ScriptedBlasts::Cue::Describe(platform::RecordBuilder<Cue>& r) {
  r.Field("time", &Cue::time, {0, 3600}).Field("target", &Cue::target).Field("message", &Cue::message);
}

void ScriptedBlasts::Describe(platform::TypeBuilder<ScriptedBlasts>& t) { t.Field("cues", &ScriptedBlasts::cues); }

void ScriptedBlasts::Start() {
  myStart = platform::Time::time;
  mySent.assign(cues.size(), false);
}

void ScriptedBlasts::Update() {
  const float elapsed = platform::Time::time - myStart;
  for (size_t i = 0; i < cues.size(); ++i) {
    if (mySent[i] || elapsed < cues[i].time) continue;
    // Marked before sending, so an empty target still uses up its cue and nothing is sent twice.
    mySent[i] = true;
    if (platform::Object* target = cues[i].target.Get()) platform::SendMessage(*target, cues[i].message);
  }
}
