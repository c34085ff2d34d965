/*
 * Converts between WAV bytes and interleaved float samples. Parse walks the chunks of a byte
 * buffer, has ReadFormat check the format chunk, and turns the data chunk into floats with Sample,
 * relying on the limits ReadFormat has enforced. Read feeds Parse from disk and puts the file's
 * name before any problem; Write builds a whole float file in memory and hands it to AtomicFile.
 * An empty string means success in ReadFormat, Read and Write alike.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/data/AtomicFile.h"
#include "platform/data/JsonFile.h"

namespace platform {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 8;
constexpr std::uint32_t MaxRate = 768000;

struct Format {
  std::uint16_t tag = 0;
  int channels = 0;
  std::uint32_t rate = 0;
  int blockAlign = 0;
  int bits = 0;
};

std::uint16_t U16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }

std::uint32_t U32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

void Put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Empty when the format is one this reader takes; the tag of an extensible format is its sub-format's.
std::string ReadFormat(std::span<const std::uint8_t> chunk, Format& format) {
  if (chunk.size() < 16) return "its format chunk is shorter than 16 bytes";
  format.tag = U16(&chunk[0]);
  format.channels = U16(&chunk[2]);
  format.rate = U32(&chunk[4]);
  format.blockAlign = U16(&chunk[12]);
  format.bits = U16(&chunk[14]);
  if (format.tag == FormatExtensible) {
    // The sub-format's tag takes bytes 24 and 25, so 26 bytes are the least that can be read here.
    if (chunk.size() < 26) return "its extensible format chunk has no sub-format";
    format.tag = U16(&chunk[24]);
  }
  if (format.tag != FormatPcm && format.tag != FormatFloat) {
    return "its sample format " + std::to_string(format.tag) + " is neither integer PCM (1) nor float (3)";
  }
  if (format.channels < 1 || format.channels > MaxChannels) {
    return "it has " + std::to_string(format.channels) + " channels (expected 1 to " + std::to_string(MaxChannels) +
           ")";
  }
  if (format.rate < 1 || format.rate > MaxRate)
    return "its sample rate " + std::to_string(format.rate) + " is out of range";
  const bool bitsOk =
      format.tag == FormatFloat ? format.bits == 32 : format.bits % 8 == 0 && format.bits >= 8 && format.bits <= 32;
  if (!bitsOk) return "its " + std::to_string(format.bits) + "-bit samples are not supported";
  // This equality also keeps the block size above zero, which Parse needs to divide by it, and
  // means samples lie without padding: 2 channels of 16 bits must give 4.
  if (format.blockAlign != format.channels * format.bits / 8)
    return "its block size does not match its channels and bits";
  return "";
}

float Sample(const std::uint8_t* at, const Format& format) {
  if (format.tag == FormatFloat) {
    float value = 0.0f;
    // Copied rather than cast because a sample may lie at an unaligned address. NaN and infinities
    // become silence.
    std::memcpy(&value, at, sizeof value);
    return std::isfinite(value) ? value : 0.0f;
  }
  const int bytes = format.bits / 8;
  // 8-bit samples are unsigned with silence at 128: 0 gives -1, 255 gives about 0.992.
  if (bytes == 1) return (static_cast<float>(at[0]) - 128.0f) / 128.0f;
  // Little-endian, sign-extended from its top byte.
  std::int32_t value = static_cast<std::int8_t>(at[bytes - 1]);
  // For 16 bits, the bytes 00 80 start as -128, become -32768 here, and give -1 after the division
  // by 32768.
  for (int b = bytes - 2; b >= 0; --b) value = value * 256 + at[b];
  return static_cast<float>(static_cast<double>(value) / std::ldexp(1.0, format.bits - 1));
}

}  // namespace

// `out` is written only once a data chunk follows an accepted format, so a failed parse leaves it
// as it was. The first data chunk ends the walk.
bool WavFile::Parse(std::span<const std::uint8_t> bytes, WavAudio& out, std::string& problem) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    problem = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  std::optional<Format> format;
  // The condition guarantees that the 8 bytes of chunk id and size can be read.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint8_t* id = bytes.data() + at;
    const std::size_t declared = U32(id + 4);
    const std::size_t size = std::min(declared, bytes.size() - at - 8);
    const std::span<const std::uint8_t> chunk = bytes.subspan(at + 8, size);
    if (std::memcmp(id, "fmt ", 4) == 0) {
      Format read;
      problem = ReadFormat(chunk, read);
      if (!problem.empty()) return false;
      format = read;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (!format) {
        problem = "its data chunk comes before its format chunk";
        return false;
      }
      // Rounds down to whole frames: 10 bytes at 4 per frame give 2 frames, and the last 2 bytes
      // are dropped.
      const std::size_t frames = chunk.size() / static_cast<std::size_t>(format->blockAlign);
      const std::size_t width = static_cast<std::size_t>(format->bits / 8);
      out.channels = format->channels;
      out.sampleRate = static_cast<int>(format->rate);
      out.samples.resize(frames * static_cast<std::size_t>(format->channels));
      for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Sample(chunk.data() + i * width, *format);
      return true;
    }
    // Chunks are padded to an even length that their size leaves out: a 5-byte chunk moves on by
    // 14.
    at += 8 + size + (size & 1);
  }
  problem = format ? "it has no data chunk" : "it has no format chunk";
  return false;
}

std::string WavFile::Read(const std::filesystem::path& file, WavAudio& out) {
  std::string bytes;
  std::string problem;
  // Parse runs only if the text was read, so `problem` comes from whichever step failed.
  if (JsonFile::ReadText(file, kMaxBytes, bytes, problem) != JsonFile::Status::Read ||
      !Parse({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, out, problem)) {
    return file.string() + ": " + problem;
  }
  return "";
}

std::string WavFile::Write(const std::filesystem::path& file, const WavAudio& audio) {
  const int channels = std::clamp(audio.channels, 1, MaxChannels);
  // Dividing first drops an incomplete last frame: 5 stereo samples become 4, or 16 bytes. The
  // clamp above rules out a zero divisor.
  const std::size_t dataBytes = audio.samples.size() / static_cast<std::size_t>(channels) * channels * sizeof(float);
  if (dataBytes > kMaxBytes) return file.string() + ": over the " + JsonFile::SizeText(kMaxBytes) + " size limit";
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts everything after this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
  // then the samples. The size check above keeps the sum within 32 bits.
  Put32(out, static_cast<std::uint32_t>(36 + dataBytes));
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, FormatFloat);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, static_cast<std::uint32_t>(audio.sampleRate));
  Put32(out, static_cast<std::uint32_t>(audio.sampleRate * channels * sizeof(float)));
  Put16(out, static_cast<std::uint16_t>(channels * sizeof(float)));
  Put16(out, 32);
  out += "data";
  Put32(out, static_cast<std::uint32_t>(dataBytes));
  out.append(reinterpret_cast<const char*>(audio.samples.data()), dataBytes);
  return AtomicFile::Write(file, out);
}

}  // namespace platform
