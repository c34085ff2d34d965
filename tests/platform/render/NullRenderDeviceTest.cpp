/*
 * Checks that the device without graphics output still keeps a real device's bookkeeping: it
 * numbers meshes, counts what a frame submits, rejects unknown ids and measures text. Counts
 * become visible through LastFrameStats only after EndFrame, and the next frame starts from zero.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/NullRenderDevice.h"

namespace platform {
namespace {

TEST(NullRenderDevice, CountsWhatAFrameSubmitted) {
  NullRenderDevice device;
  const MeshId extra = device.CreateMesh(MeshBuilder::Box());
  // The built-in primitives take the ids from 0 up, so the first mesh created gets the id just
  // past them.
  EXPECT_EQ(extra, kPrimitiveMeshCount);
  const glm::vec3 line[] = {{0, 0, 0}, {1, 0, 0}};
  const Particle sparks[3] = {};
  device.BeginFrame({0, 0, 0, 1}, {0, 0, 32, 16});
  device.DrawMesh(ToMeshId(PrimitiveMesh::Box), glm::mat4(1.0f), glm::vec4(1.0f));
  device.DrawMesh(extra, glm::mat4(1.0f), glm::vec4(1.0f));
  device.DrawLines(line, 0.1f, glm::vec4(1.0f));
  device.DrawParticles(sparks);
  device.DrawShadow({0, 0, 0}, 1.0f, 0.5f);
  device.DrawUIQuad({});
  device.DrawText("3", {0, 0}, 20, glm::vec4(1.0f), TextAlign::Left);
  EXPECT_EQ(device.LastFrameStats().meshInstances, 0) << "the frame is not finished yet";
  device.EndFrame();
  const FrameStats& stats = device.LastFrameStats();
  EXPECT_EQ(stats.meshInstances, 2);
  EXPECT_EQ(stats.lines, 1);
  EXPECT_EQ(stats.particles, 3);
  EXPECT_EQ(stats.shadows, 1);
  EXPECT_EQ(stats.uiQuads, 1);
  EXPECT_EQ(stats.texts, 1);
  // Submissions are counted, but nothing is drawn.
  EXPECT_EQ(stats.drawCalls, 0);
  EXPECT_EQ(device.FramesEnded(), 1);

  device.BeginFrame({0, 0, 0, 1}, {0, 0, 32, 16});
  device.EndFrame();
  EXPECT_EQ(device.LastFrameStats().meshInstances, 0) << "counts start over each frame";
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  EXPECT_TRUE(device.ReadPixels(pixels, width, height));
  // The read-back has the size of the last viewport, 32 by 16 with four bytes a pixel: 2048 bytes.
  EXPECT_EQ(pixels.size(), 32u * 16u * 4u);
}

TEST(NullRenderDevice, RejectsUnknownMeshesAndMeasuresWithTheRealFont) {
  LogCapture log;
  NullRenderDevice device;
  device.BeginFrame({0, 0, 0, 1}, {0, 0, 32, 16});
  // No mesh was created here, so the id just past the primitives is unknown; the draw is logged
  // and not counted.
  device.DrawMesh(kPrimitiveMeshCount, glm::mat4(1.0f), glm::vec4(1.0f));
  device.EndFrame();
  EXPECT_EQ(device.LastFrameStats().meshInstances, 0);
  EXPECT_TRUE(log.ContainsError("no mesh with id 6"));
  EXPECT_GT(device.MeasureText("Level 1", 40).x, 40.0f);
}

}  // namespace
}  // namespace platform
