/*
 * Drives OpenAL by voice slot: each created voice owns one source, and voices that use the same
 * clip share one cached buffer. A clip change goes through Attach, which binds the buffer or,
 * while the clip's samples are not ready, marks the slot as waiting. OnPlay only queues a source
 * or notes the wish on a waiting slot; OnStartsDone then starts the whole queue. OnUpdate looks at
 * waiting slots, attaches clips that have become ready and replays the noted starts. The source
 * and waiting vectors share the slot index, so they have to grow together.
 */
#include "platform/audio/OpenAlAudioDevice.h"

// The browser's OpenAL has no extension header: no loopback device, no output limiter.
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace platform {
namespace {

// Reports and clears the last AL error; true when there was none.
bool AlSucceeded(std::string_view what) {
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR) {
    return true;
  }
  const char* text = alGetString(error);
  Log::Warning("Audio: OpenAL failed to " + std::string(what) + " (" + (text ? text : "unknown error") + ").");
  return false;
}

// OpenAL Soft's own limiter, where it has one: a last guard at full scale behind the mix's own ceiling.
void AskForLimiter([[maybe_unused]] ALCdevice* device, [[maybe_unused]] std::vector<ALCint>& attributes) {
#ifdef ALC_SOFT_output_limiter
  if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
    // Adds a key and its value but no terminator, so callers run this before they push the closing
    // 0.
    attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE});
  }
#endif
}

// A device that mixes on demand, with the attributes of its format; null where this OpenAL has none.
ALCdevice* OpenLoopback([[maybe_unused]] int sampleRate, [[maybe_unused]] std::vector<ALCint>& attributes) {
#ifdef ALC_SOFT_loopback
  // An extension's function has to be looked up at run time. The list below is assigned rather
  // than appended to, so this must come before AskForLimiter, whose entries it would otherwise
  // wipe.
  const auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  // Plain stereo, as the speakers of a phone or a desktop get it.
  attributes = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                ALC_FREQUENCY,            sampleRate,      ALC_HRTF_SOFT,        ALC_FALSE};
  return open ? open(nullptr) : nullptr;
#else
  return nullptr;
#endif
}

}  // namespace

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Create() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    return nullptr;
  }
  std::vector<ALCint> attributes;
  AskForLimiter(device, attributes);
  // OpenAL reads the attributes as key and value pairs up to a 0; without it alcCreateContext
  // would run past the vector.
  attributes.push_back(0);
  // Start takes over the device and closes it on failure, so the device may be used below only
  // when a result came back.
  std::unique_ptr<OpenAlAudioDevice> opened = Start(device, attributes, false);
  if (opened) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info("Audio: playing through " + std::string(name ? name : "the default device") + ".");
  }
  return opened;
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::CreateLoopback(int sampleRate) {
  std::vector<ALCint> attributes;
  ALCdevice* device = OpenLoopback(sampleRate, attributes);
  if (!device) {
    Log::Warning("Audio: this OpenAL has no loopback device; the mix cannot be rendered offline.");
    return nullptr;
  }
  AskForLimiter(device, attributes);
  attributes.push_back(0);
  return Start(device, attributes, true);
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Start(ALCdevice* device, std::span<const ALCint> attributes,
                                                            bool loopback) {
  // From here every failure path has to close the device, and only after destroying a context made
  // on it.
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    Log::Warning("Audio: OpenAL opened a device but could not make a context.");
    if (context) {
      alcDestroyContext(context);
    }
    alcCloseDevice(device);
    return nullptr;
  }
  // Drops any error left from before, so the first AlSucceeded call does not blame its own step
  // for it.
  alGetError();
  return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context, loopback));
}

OpenAlAudioDevice::OpenAlAudioDevice(ALCdevice* device, ALCcontext* context, bool loopback)
    : myDevice(device), myContext(context), myLoopback(loopback) {
  // OpenAL's listener starts at gain 1, without the centre compensation, so the gain is pushed
  // once before any voice plays.
  OnListenerGain(ListenerGain());
}

bool OpenAlAudioDevice::Render(std::span<float> stereo) {
  if (myLoopback) {
#ifdef ALC_SOFT_loopback
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render) {
      // The count is in stereo frames, not floats: a span of 1024 floats asks for 512 frames.
      render(myDevice, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
      return true;
    }
#endif
  }
  // Reached for a sound card's device and also when the render function cannot be found, so the
  // caller gets silence rather than old memory.
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  return false;
}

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
  // A device opened after this one keeps its own context current.
  if (alcGetCurrentContext() == myContext) alcMakeContextCurrent(nullptr);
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
  // Slots may arrive with gaps: slot 3 on an empty device makes four entries, the first three 0
  // and not waiting.
  if (slot >= static_cast<int>(mySources.size())) {
    mySources.resize(slot + 1, 0);
    myWaiting.resize(slot + 1);
  }
  mySources[slot] = source;
  myStarting.reserve(mySources.size());
  return AlSucceeded("set up a source");
}

void OpenAlAudioDevice::OnDestroyVoice(int slot) {
  // myWaitingCount must equal the number of slots with forClip set, because OnUpdate stops
  // scanning once it reaches zero.
  myWaitingCount -= myWaiting[slot].forClip ? 1 : 0;
  myWaiting[slot] = Waiting{};
  alSourceStop(mySources[slot]);
  alDeleteSources(1, &mySources[slot]);
  // The 0 marks the slot as free, which makes the destructor skip it.
  mySources[slot] = 0;
  AlSucceeded("delete a source");
}

void OpenAlAudioDevice::OnUpdate(float) {
  for (int slot = 0; myWaitingCount > 0 && slot < static_cast<int>(myWaiting.size()); ++slot) {
    if (!myWaiting[slot].forClip || !SlotSettings(slot).clip->IsReady()) continue;
    // Read before Attach, which resets the slot's flags and would lose the pending start.
    const bool play = myWaiting[slot].toPlay;
    Attach(slot);
    if (play) OnPlay(slot);
  }
  OnStartsDone();
}

void OpenAlAudioDevice::OnClipChanged(int slot) {
  // OpenAL refuses to change the buffer of a source that is playing or paused, so it is stopped
  // before Attach.
  alSourceStop(mySources[slot]);
  Attach(slot);
}

void OpenAlAudioDevice::Attach(int slot) {
  const std::shared_ptr<const AudioClip>& clip = SlotSettings(slot).clip;
  const bool waiting = clip && !clip->IsEmpty() && !clip->IsReady();
  // Adds the new state and takes away the old: a waiting slot whose clip is now ready gives 0 - 1
  // = -1, one that goes on waiting gives 0. An empty clip never waits, as there is nothing to
  // play.
  myWaitingCount += (waiting ? 1 : 0) - (myWaiting[slot].forClip ? 1 : 0);
  myWaiting[slot] = {waiting, false};
  // A waiting or empty clip yields buffer 0, which detaches the previous clip so that it cannot be
  // heard in the new one's place.
  alSourcei(mySources[slot], AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
  AlSucceeded("attach a clip");
}

void OpenAlAudioDevice::OnPlay(int slot) {
  if (myWaiting[slot].forClip) {
    myWaiting[slot].toPlay = true;
    return;
  }
  myStarting.push_back(mySources[slot]);
}

void OpenAlAudioDevice::OnStartsDone() {
  if (myStarting.empty()) return;
#ifdef __EMSCRIPTEN__
  // The browser's OpenAL takes the ids of its vector calls for sources and fails; one call a source still starts
  // them all in the same frame, which is what the browser's mixer can promise anyway.
  for (const ALuint source : myStarting) {
    alSourceStop(source);
    alSourcePlay(source);
  }
#else
  const auto count = static_cast<ALsizei>(myStarting.size());
  // Stopping first makes each source begin at its start, whatever state it was in.
  alSourceStopv(count, myStarting.data());
  alSourcePlayv(count, myStarting.data());
#endif
  myStarting.clear();
  AlSucceeded("play clips");
}

void OpenAlAudioDevice::OnStop(int slot) {
  // Only the pending start is cancelled; forClip stays set, so OnUpdate still attaches the clip
  // once it is ready.
  myWaiting[slot].toPlay = false;
  alSourceStop(mySources[slot]);
}

float OpenAlAudioDevice::OnPosition(int slot) const {
  if (myWaiting[slot].forClip) return 0.0f;
  // The offset counts samples, so 22050 in a clip of 44100 Hz gives 0.5 seconds.
  ALint offset = 0;
  alGetSourcei(mySources[slot], AL_SAMPLE_OFFSET, &offset);
  const std::shared_ptr<const AudioClip>& clip = SlotSettings(slot).clip;
  return clip ? static_cast<float>(offset) / static_cast<float>(clip->SampleRate()) : 0.0f;
}

bool OpenAlAudioDevice::OnIsPlaying(int slot) const {
  if (myWaiting[slot].forClip) return myWaiting[slot].toPlay;
  // Starts as stopped, so a query that fails reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(mySources[slot], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void OpenAlAudioDevice::OnSettingsChanged(int slot) {
  const VoiceSettings& settings = SlotSettings(slot);
  const ALuint source = mySources[slot];
  alSourcef(source, AL_GAIN, PlayingGain(slot));
  alSourcef(source, AL_PITCH, settings.pitch);
  alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

// At gain 1 with a spread of 0.5956 the listener gets about 1.68, and 1.68 * 0.5956 brings each
// speaker back to 1.
void OpenAlAudioDevice::OnListenerGain(float gain) { alListenerf(AL_GAIN, gain / CentreSpread); }

ALuint OpenAlAudioDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->IsEmpty() || !clip->IsReady()) {
    return 0;
  }
  // Keyed by the clip's address; the entry stays, and keeps the clip alive, until the device is
  // destroyed.
  if (auto found = myBuffers.find(clip.get()); found != myBuffers.end()) {
    return found->second.buffer;
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (!AlSucceeded("create a buffer for clip " + clip->Name())) {
    return 0;
  }
  const std::vector<std::int16_t> pcm = clip->ToInt16();
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               clip->SampleRate());
  if (!AlSucceeded("upload clip " + clip->Name())) {
    // A failed upload is not cached, so the next Attach of this clip tries again.
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  myBuffers.emplace(clip.get(), CachedBuffer{clip, buffer});
  return buffer;
}

}  // namespace platform
