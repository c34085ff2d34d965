/*
 * Checks reading and writing of WAV files, mostly on files built byte by byte in memory so that
 * each header field can be set wrong on purpose. The helpers append little-endian numbers, and Wav
 * assembles a format chunk, an unrelated chunk and a data chunk for Parse. The last test goes
 * through the disk and checks that failures name the file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Low byte first, as RIFF stores its numbers.
void Put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(value & 0xFF);
  out.push_back(value >> 8);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back((value >> shift) & 0xFF);
}

// A WAV file's bytes: a format chunk of the given tag (0xFFFE with the sub-format `sub`), the samples as raw bytes,
// and a data size that may lie.
std::vector<std::uint8_t> Wav(std::uint16_t tag, std::uint16_t sub, int channels, int bits,
                              const std::vector<std::uint8_t>& data, std::uint32_t declared) {
  // The RIFF size is left at 0, so the parser has to find its chunks without relying on it.
  std::vector<std::uint8_t> out{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  // The extensible form adds 24 bytes to the plain 16: a 2-byte length and the 22 bytes it
  // announces, which are 2 for the valid bits, 4 for the channel mask and 16 for the sub-format.
  Put32(out, tag == 0xFFFE ? 40 : 16);
  Put16(out, tag);
  Put16(out, static_cast<std::uint16_t>(channels));
  Put32(out, 44100);
  Put32(out, 44100u * channels * bits / 8);
  Put16(out, static_cast<std::uint16_t>(channels * bits / 8));
  Put16(out, static_cast<std::uint16_t>(bits));
  if (tag == 0xFFFE) {
    Put16(out, 22);
    Put16(out, static_cast<std::uint16_t>(bits));
    Put32(out, 3);
    Put16(out, sub);
    for (int i = 0; i < 14; ++i) out.push_back(0);
  }
  // A parser that skipped only the 3 declared bytes would land on the padding byte and miss the
  // data chunk behind it.
  out.insert(out.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});  // odd-sized, padded
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, declared);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(WavFile, ReadsIntegerAndFloatSamplesPlainOrExtensible) {
  std::vector<std::uint8_t> int16;
  // Integer samples are divided by half their range: 16384 / 32768 is 0.5 and -32768 / 32768 is
  // -1.
  for (std::int16_t v : {std::int16_t{16384}, std::int16_t{-32768}}) Put16(int16, static_cast<std::uint16_t>(v));
  // Little-endian: the first three bytes are 0x400000, or 4194304, and over 8388608 that is 0.5.
  const std::vector<std::uint8_t> int24{0x00, 0x00, 0x40, 0x00, 0x00, 0xC0};  // 0.5, -0.5
  std::vector<std::uint8_t> floats(8);
  const float values[2] = {0.25f, -1.5f};
  std::memcpy(floats.data(), values, sizeof values);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<float> samples;
  };
  const std::vector<Case> cases{
      {"16-bit PCM", Wav(1, 0, 2, 16, int16, 4), {0.5f, -1.0f}},
      {"24-bit PCM, mono", Wav(1, 0, 1, 24, int24, 6), {0.5f, -0.5f}},
      {"float, extensible", Wav(0xFFFE, 3, 2, 32, floats, 8), {0.25f, -1.5f}},
      // As a recording cut off before its writer closed it: the declared size runs past the end.
      {"16-bit, cut off", Wav(1, 0, 2, 16, int16, 0xFFFFFFFF), {0.5f, -1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavAudio audio;
    std::string problem;
    ASSERT_TRUE(WavFile::Parse(c.bytes, audio, problem)) << problem;
    EXPECT_EQ(audio.sampleRate, 44100);
    // Exact equality also shows that the float -1.5 comes through unclamped, although it is beyond
    // full scale.
    EXPECT_EQ(audio.samples, c.samples);
  }
}

TEST(WavFile, RefusesWhatItCannotReadWithAReason) {
  const std::vector<std::uint8_t> two(4, 0);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  std::vector<std::uint8_t> noData = Wav(1, 0, 2, 16, two, 4);
  // 8 bytes of chunk header and 4 of samples, which leaves a file that ends after its LIST chunk.
  noData.resize(noData.size() - 12);  // the data chunk's header and its samples
  const std::vector<Case> cases{
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'a', 'v', 'e', 's', '!'}, "no RIFF/WAVE header"},
      {"compressed", Wav(2, 0, 2, 16, two, 4), "neither integer PCM"},
      {"extensible compressed", Wav(0xFFFE, 2, 2, 16, two, 4), "neither integer PCM"},
      {"no channels", Wav(1, 0, 0, 16, two, 4), "0 channels"},
      {"12-bit", Wav(1, 0, 2, 12, two, 4), "12-bit"},
      {"64-bit float", Wav(3, 0, 1, 64, std::vector<std::uint8_t>(8), 8), "64-bit"},
      {"no data", noData, "no data chunk"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WavAudio audio;
    std::string problem;
    EXPECT_FALSE(WavFile::Parse(c.bytes, audio, problem));
    EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
  }
}

TEST(WavFile, WrittenFileReadsBackAndAFolderIsRefusedByName) {
  const fs::path folder = fs::temp_directory_path() / ("pathblast-wav-" + std::to_string(::getpid()));
  // A folder takes the name of a file to be written later, so that write has to fail.
  fs::create_directories(folder / "taken.wav");
  // 1.25 must come back exactly, which a 16-bit file could not do, and the rate differs from the
  // 44100 used above.
  const WavAudio written{2, 22050, {0.0f, 0.5f, -0.25f, 1.25f}};
  EXPECT_EQ(WavFile::Write(folder / "mix.wav", written), "");
  WavAudio read;
  EXPECT_EQ(WavFile::Read(folder / "mix.wav", read), "");
  EXPECT_EQ(read.channels, 2);
  EXPECT_EQ(read.sampleRate, 22050);
  EXPECT_EQ(read.samples, written.samples);

  EXPECT_NE(WavFile::Write(folder / "taken.wav", written).find("taken.wav"), std::string::npos);
  const std::string missing = WavFile::Read(folder / "missing.wav", read);
  EXPECT_NE(missing.find("missing.wav"), std::string::npos);
  EXPECT_NE(missing.find("not found"), std::string::npos);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace platform
