/*
 * A tiny image is written as a PNG and checked twice, by its raw header bytes and by decoding it,
 * which shows that rows are flipped from GL order. Bad input has to be refused with false.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "platform/core/Log.h"
#include "platform/render/Screenshot.h"

namespace platform {
namespace {

// PNG stores numbers with the highest byte first, so 0, 0, 0, 3 reads as 3. The caller must make
// sure that offset + 3 lies inside the buffer.
std::uint32_t BigEndian(const std::vector<unsigned char>& bytes, std::size_t offset) {
  return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
         (std::uint32_t{bytes[offset + 2]} << 8) | std::uint32_t{bytes[offset + 3]};
}

TEST(Screenshot, WritesAPngWithTheTopRowFirst) {
  const int width = 3, height = 2;
  // GL order: the bottom row (red) comes first, then the top row (blue).
  const std::vector<std::uint8_t> rgba = {255, 0, 0,   255, 255, 0, 0,   255, 255, 0, 0,   255,
                                          0,   0, 255, 255, 0,   0, 255, 255, 0,   0, 255, 255};
  const std::string path = testing::TempDir() + "render_screenshot.png";
  ASSERT_TRUE(Screenshot::WritePng(path, rgba, width, height));

  std::ifstream file(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The signature takes 8 bytes, the chunk's length and type 8 more, and width and height end at
  // 24, so the reads below stay in range.
  ASSERT_GT(bytes.size(), 24u);
  const unsigned char signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
  EXPECT_EQ(BigEndian(bytes, 16), 3u);  // IHDR width
  EXPECT_EQ(BigEndian(bytes, 20), 2u);  // IHDR height

  int readWidth = 0, readHeight = 0, channels = 0;
  unsigned char* decoded = stbi_load(path.c_str(), &readWidth, &readHeight, &channels, 4);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded[2], 255) << "the first row in the file is the top row: blue";
  // Row 1 starts at byte 3 * 4 = 12, the red channel of its first pixel.
  EXPECT_EQ(decoded[(width * 1) * 4], 255) << "the second row is red";
  stbi_image_free(decoded);
  std::remove(path.c_str());
}

TEST(Screenshot, RefusesAShortBufferAndAnUnwritablePath) {
  LogCapture log;
  // A 4 x 4 image needs 64 bytes and gets 8. The next call passes all 64, leaving the path as its
  // one reason to fail.
  EXPECT_FALSE(Screenshot::WritePng(testing::TempDir() + "short.png", std::vector<std::uint8_t>(8), 4, 4));
  EXPECT_FALSE(Screenshot::WritePng("/nonexistent/dir/shot.png", std::vector<std::uint8_t>(64), 4, 4));
  EXPECT_TRUE(log.ContainsError("/nonexistent/dir/shot.png"));
}

}  // namespace
}  // namespace platform
