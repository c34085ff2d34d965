// Whole-file writes replace regular files only: whatever else stands at the path (a pipe, a folder, a device) is
// refused and left as it was, and a link to a regular file is written through and stays a link.
#include "platform/data/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AtomicFileTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir = testing_support::MakeTempDir("pathblast-atomic");
  fs::path file = dir / "out.json";
};

TEST_F(AtomicFileTest, WhatIsNoRegularFileIsRefusedAndLeftAsItWas) {
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;  // puts the thing in the way at the path
    fs::file_type left;                          // what the path is afterwards, not following a link
    const char* message;
  } cases[] = {
      {"a pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, fs::file_type::fifo,
       "is a pipe, not a regular file"},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory,
       "is a folder, not a regular file"},
      {"a link to a pipe",
       [this](const fs::path& at) {
         ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
         fs::create_symlink(dir / "pipe", at);
       },
       fs::file_type::symlink, "is a link to a pipe"},
      {"a link to nothing", [this](const fs::path& at) { fs::create_symlink(dir / "gone", at); },
       fs::file_type::symlink, "is a link to nothing"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    test.make(file);
    const std::string error = AtomicFile::Write(file, "{}");
    EXPECT_NE(error.find(file.string() + " " + test.message), std::string::npos) << error;
    EXPECT_EQ(fs::symlink_status(file).type(), test.left);
    EXPECT_FALSE(fs::exists(fs::path(file.string() + ".tmp")));
    EXPECT_FALSE(fs::exists(dir / "gone")) << "a dangling link makes no file where it points";
  }
}

TEST_F(AtomicFileTest, ALinkToARegularFileIsWrittenThroughAndStays) {
  fs::create_directories(dir / "elsewhere");
  const fs::path real = dir / "elsewhere" / "real.json";
  std::ofstream(real) << "old";
  fs::create_symlink(fs::path("elsewhere") / "real.json", file);  // relative to the link's folder
  const fs::path backup = dir / "out.json.bak";
  ASSERT_EQ(AtomicFile::Write(file, "new", &backup), "");
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(ReadText(real), "new");
  EXPECT_EQ(ReadText(backup), "old");
  EXPECT_FALSE(fs::exists(dir / "elsewhere" / "real.json.tmp"));
}

// A killed run may leave a temporary file; a pipe or folder by that name is in the way and stays, and so does a
// pipe where the previous copy goes (keeping it is best effort, the write itself goes on).
TEST_F(AtomicFileTest, LeftoversAreReplacedButSpecialFilesBesideTheTargetStay) {
  const fs::path temporary = file.string() + ".tmp";
  std::ofstream(temporary) << "torn";
  ASSERT_EQ(AtomicFile::Write(file, "first"), "");
  EXPECT_EQ(ReadText(file), "first");

  ASSERT_EQ(::mkfifo(temporary.c_str(), 0644), 0);
  EXPECT_NE(AtomicFile::Write(file, "second").find(temporary.string() + " is a pipe"), std::string::npos);
  EXPECT_EQ(fs::status(temporary).type(), fs::file_type::fifo);
  EXPECT_EQ(ReadText(file), "first");
  fs::remove(temporary);

  const fs::path backup = dir / "out.json.bak";
  ASSERT_EQ(::mkfifo(backup.c_str(), 0644), 0);
  ASSERT_EQ(AtomicFile::Write(file, "third", &backup), "");
  EXPECT_EQ(ReadText(file), "third");
  EXPECT_EQ(fs::status(backup).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace platform
