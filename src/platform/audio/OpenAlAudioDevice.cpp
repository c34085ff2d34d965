/*
 * Plays voices through OpenAL, one source for each occupied slot, with one AL buffer shared by the
 * voices that use the same clip. Attach links a slot's clip to its source. If the clip has no
 * samples yet, the slot is marked as waiting instead, a play request is only remembered, and
 * Update attaches and starts it once the clip is ready. myWaitingCount must equal the number of
 * slots whose forClip is set, because Update skips its scan when the count is zero.
 */
#include "platform/audio/OpenAlAudioDevice.h"

#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Reports and clears the last AL error; true when there was none.
bool AlSucceeded(std::string_view what) {
  // AL keeps an error until it is read, so one check can cover several calls before it.
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR) {
    return true;
  }
  const char* text = alGetString(error);
  Log::Warning("Audio: OpenAL failed to " + std::string(what) + " (" + (text ? text : "unknown error") + ").");
  return false;
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Create() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("Audio: OpenAL opened a device but could not make a context.");
    // The context may exist and still have failed to become current; it has to go before its
    // device is closed.
    if (context) {
      alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return nullptr;
  }
  // Drops any stale error, so the first real check does not report it.
  alGetError();
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  Log::Info("Audio: playing through " + std::string(name ? name : "the default device") + ".");
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context)
    : myDevice(device), myContext(context) {}

OpenAlAudioDevice::~OpenAlAudioDevice() {
  // Sources first: a buffer still attached to a source cannot be deleted.
  for (ALuint source : mySources) {
    if (source != 0) {
      alSourceStop(source);
      alDeleteSources(1, &source);
    }
  }
  for (auto& [clip, cached] : myBuffers) {
    alDeleteBuffers(1, &cached.buffer);
  }
  AlSucceeded("release sources and buffers");
  // Teardown runs in reverse: the context is released from use, then destroyed, and only then is
  // the device closed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(myContext);
  alcCloseDevice(myDevice);
}

bool OpenAlAudioDevice::OnCreateVoice(int slot) {
  ALuint source = 0;
  alGenSources(1, &source);
  if (!AlSucceeded("create a source")) {
    return false;
  }
  // The game's sounds are not placed in space: keep every source on the listener, unattenuated.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  // Both vectors grow together, so a slot valid in one is valid in the other.
  if (slot >= static_cast<int>(mySources.size())) {
    mySources.resize(slot + 1, 0);
    myWaiting.resize(slot + 1);
  }
  mySources[slot] = source;
  return AlSucceeded("set up a source");
}

void OpenAlAudioDevice::OnDestroyVoice(int slot) {
  // A voice destroyed while waiting must leave the count, or Update would keep scanning for it.
  myWaitingCount -= myWaiting[slot].forClip ? 1 : 0;
  myWaiting[slot] = Waiting{};
  alSourceStop(mySources[slot]);
  alDeleteSources(1, &mySources[slot]);
  mySources[slot] = 0;
  AlSucceeded("delete a source");
}

void OpenAlAudioDevice::Update(float) {
  for (int slot = 0; myWaitingCount > 0 && slot < static_cast<int>(myWaiting.size()); ++slot) {
    if (!myWaiting[slot].forClip || !SlotSettings(slot).clip->IsReady()) continue;
    // Read before Attach, which clears the request along with the waiting mark.
    const bool play = myWaiting[slot].toPlay;
    Attach(slot);
    if (play) OnPlay(slot);
  }
}

void OpenAlAudioDevice::OnClipChanged(int slot) {
  // AL refuses to change the buffer of a source that is playing, so it is stopped first.
  alSourceStop(mySources[slot]);
  Attach(slot);
}

void OpenAlAudioDevice::Attach(int slot) {
  const std::shared_ptr<const AudioClip>& clip = SlotSettings(slot).clip;
  const bool waiting = clip && !clip->IsEmpty() && !clip->IsReady();
  // Adds the new state and takes away the old: waiting to ready gives -1, waiting to waiting gives
  // 0.
  myWaitingCount += (waiting ? 1 : 0) - (myWaiting[slot].forClip ? 1 : 0);
  myWaiting[slot] = {waiting, false};
  // Buffer 0 detaches whatever the source held, which leaves the voice silent.
  alSourcei(mySources[slot], AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  AlSucceeded("attach a clip");
}

void OpenAlAudioDevice::OnPlay(int slot) {
  if (myWaiting[slot].forClip) {
    myWaiting[slot].toPlay = true;
    return;
  }
  alSourceStop(mySources[slot]);
  alSourcePlay(mySources[slot]);
  AlSucceeded("play a clip");
}

void OpenAlAudioDevice::OnStop(int slot) {
  myWaiting[slot].toPlay = false;
  alSourceStop(mySources[slot]);
}

bool OpenAlAudioDevice::OnIsPlaying(int slot) const {
  if (myWaiting[slot].forClip) return myWaiting[slot].toPlay;
  ALint state = AL_STOPPED;
  alGetSourcei(mySources[slot], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudioDevice::OnSettingsChanged(int slot) {
  const VoiceSettings& settings = SlotSettings(slot);
  const ALuint source = mySources[slot];
  alSourcef(source, AL_GAIN, settings.Gain());
  alSourcef(source, AL_PITCH, settings.pitch);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::OnListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

ALuint OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->IsEmpty() || !clip->IsReady()) {
    return 0;
  }
  // Keyed by the clip's address, so two clips with equal names still get separate buffers.
  if (auto found = myBuffers.find(clip.get()); found != myBuffers.end()) {
    return found->second.buffer;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (!AlSucceeded("create a buffer for clip " + clip->Name())) {
    return 0;
  }
  const std::vector<std::int16_t> pcm = clip->ToInt16();
  // The size is in bytes, two per sample; AL copies the data, so the local vector may go
  // afterwards.
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip->SampleRate());
  if (!AlSucceeded("upload clip " + clip->Name())) {
    alDeleteBuffers(1, &buffer);
    // A failure is not cached, so a later attach tries the upload again.
    return 0;
  }
  myBuffers.emplace(clip.get(), CachedBuffer{clip, buffer});
  return buffer;
}

}  // namespace platform
