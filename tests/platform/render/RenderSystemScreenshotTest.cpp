/*
 * Real GL frames are drawn into a small offscreen window, saved as PNG files and read back, so
 * that single pixels can be compared with colours worked out by hand. The fixture opens the
 * window, makes the device from it and runs a world with just the render system. Each test sets up
 * what is to be drawn, requests a screenshot, steps one frame and then loads the file, in that
 * order, because the frame is what writes it. Machines without a usable GL window skip the tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "platform/core/Screen.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenOverlay.h"
#include "platform/render/ScreenPass.h"
#include "platform/render/Window.h"
#include "support/TestWorld.h"

namespace platform {
namespace {

using nlohmann::json;

constexpr int kSize = 64;

// A lit box filling the middle, a misnamed mesh top left, over a blue background, drawn offscreen and saved.
class RenderSystemScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // A window that fails to open leaves myDevice null, so the one check below covers both a
    // missing window and a failed device. Skipping returns before mySystem is set, and the test
    // body is not run.
    if (myWindow.Open({"scene test", kSize, kSize, false})) {
      myDevice = GlRenderDevice::Create(&Window::GetProcAddress, myWindow.Api());
    }
    if (!myDevice) GTEST_SKIP() << "no GL window on the offscreen video driver (SDL or EGL missing on this machine)";
    mySystem = &world.Run({.only = {app::StandardSystem::Render}, .renderDevice = myDevice.get(), .window = &myWindow})
                    .Render();
  }
  // Screen is static and took the window's 64 x 64 during the frame. Without this, later tests in
  // the same process would start from that size.
  void TearDown() override {
    Screen::SetSize(1080, 1920);
  }

  static json Node(const char* name, const json& position, const json& component) {
    return {{"name", name}, {"position", position}, {"components", json::array({component})}};
  }

  // The pixel at (x, y) counted from the bottom-left, as the screen convention has it; the file runs top down.
  static glm::ivec3 At(const unsigned char* image, int x, int y) {
    // Rows are flipped and each pixel takes 4 bytes: (8, 55) is row 63 - 55 = 8, so byte (8 * 64 +
    // 8) * 4 = 2080.
    const unsigned char* pixel = image + ((kSize - 1 - y) * kSize + x) * 4;
    return {pixel[0], pixel[1], pixel[2]};
  }

  testing_support::TestWorld world;
  Window myWindow;
  // Declared after the window, so it is destroyed first, while the window it was created from
  // still exists.
  std::unique_ptr<GlRenderDevice> myDevice;
  RenderSystem* mySystem = nullptr;
};

void ExpectColour(glm::ivec3 actual, glm::ivec3 expected, const char* what) {
  for (int channel = 0; channel < 3; ++channel) {
    // Three levels of slack absorb rounding, such as 0.9 * 255 = 229.5 against the expected 230.
    EXPECT_NEAR(actual[channel], expected[channel], 3) << what << " channel " << channel;
  }
}

TEST_F(RenderSystemScreenshotTest, WritesTheMainCamerasFrameWithTheOverlayOnTop) {
  const json camera = {{"type", "Camera"}, {"backgroundColor", {0, 0, 1}}};
  ASSERT_TRUE(world.Load(
      {{"objects",
        json::array({Node("Main Camera", {0, 0, -5}, {camera}),
         Node("Sun", {0, 0, 0}, {{"type", "Light"}, {"color", {0.8, 0.8, 0.8}}, {"ambient", {0.2, 0.2, 0.2}}}),
         Node("Crate", {0, 0, 0},
              {{"type", "MeshRenderer"}, {"size", {2, 2, 2}}, {"color", {0.2, 0.6, 0.9}}, {"castShadows", false}}),
         Node("Typo", {-2, 2, 0}, {{"type", "MeshRenderer"}, {"mesh", "Cube"}, {"size", {0.6, 0.6, 0.6}}}),
         Node("Flash", {0, 0, 0}, {{"type", "ScreenOverlay"}})})}}));
  const std::string path = (world.TempDir() / "frame.png").string();
  mySystem->RequestScreenshot(path);
  world.Frames(1);
  EXPECT_FALSE(mySystem->ScreenshotPending());
  EXPECT_EQ(glm::ivec2(Screen::width, Screen::height), glm::ivec2(kSize)) << "the screen follows the drawable";

  // Half-transparent white over blue gives 0.5 in red and green, about 128, and leaves blue at
  // 255.
  ScreenOverlay::Current()->color = {1, 1, 1, 0.5f};
  const std::string flashed = (world.TempDir() / "flashed.png").string();
  mySystem->RequestScreenshot(flashed);
  world.Frames(1);

  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels fixes the pixel stride that At relies on, whatever the file holds.
  unsigned char* image = stbi_load(path.c_str(), &width, &height, &channels, 4);
  unsigned char* flash = stbi_load(flashed.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(glm::ivec2(width, height), glm::ivec2(kSize));
  // Light 0.8 and ambient 0.2 add up to 1, so the front shows its own colour times 255.
  ExpectColour(At(image, 32, 32), {51, 153, 230}, "lit front of the box");
  ExpectColour(At(image, 2, 2), {0, 0, 255}, "background");
  ExpectColour(At(image, 8, 55), {255, 0, 255}, "fallback for the misnamed mesh");
  ExpectColour(At(flash, 2, 2), {128, 128, 255}, "background under half a white flash");
  stbi_image_free(image);
  stbi_image_free(flash);
}

// A full-screen quad of one colour, whose order can change after it joined.
class ColourPass : public ScreenPass {
 public:
  ColourPass(int order, glm::vec4 colour) : myOrder(order), myColour(colour) {}
  int ScreenOrder() const override { return myOrder; }
  void DrawScreen(RenderDevice& device) override {
    device.DrawUIQuad({{0.0f, 0.0f, float(kSize), float(kSize)}, myColour});
  }
  int myOrder;
  glm::vec4 myColour;
};

// A modal screen made at order 0 and raised to the top afterwards must cover a screen that joined later.
TEST_F(RenderSystemScreenshotTest, APassRaisedAfterItJoinedDrawsOverLaterLowerPasses) {
  ColourPass modal(0, {1, 0, 0, 1});
  ColourPass game(10, {0, 1, 0, 1});
  RenderSystem::AddScreenPass(&modal);
  RenderSystem::AddScreenPass(&game);
  // Sorting at joining time alone would leave green on top; the order has to be read again for the
  // frame.
  modal.myOrder = 30000;
  const std::string path = (world.TempDir() / "modal.png").string();
  mySystem->RequestScreenshot(path);
  world.Frames(1);
  // The system holds pointers to these locals, so they leave before the assertion below can return
  // early.
  RenderSystem::RemoveScreenPass(&modal);
  RenderSystem::RemoveScreenPass(&game);

  int width = 0, height = 0, channels = 0;
  unsigned char* image = stbi_load(path.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(image, nullptr);
  ExpectColour(At(image, 32, 32), {255, 0, 0}, "the raised modal on top");
  stbi_image_free(image);
}

}  // namespace
}  // namespace platform
