/*
 * Checks that files and JSON text are read within fixed limits and that failures come back as
 * messages. ReadText decides from the kind and size of a file whether to read it, Parse turns text
 * into a value, and Read does both and puts the path before the message. The remaining tests cover
 * the short descriptions used in messages and the range checks on numbers. A fresh temporary
 * folder serves each test and is removed afterwards.
 */
#include "platform/data/JsonFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <functional>

#include "support/TestWorld.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives valid JSON, arrays within arrays, whose depth is exactly the number asked for; that makes
// it fit for testing both sides of the depth limit.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

class JsonFileTest : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir = testing_support::MakeTempDir("pathblast-json");
};

// None of these may block, grow without bound or throw; each says what the file is.
TEST_F(JsonFileTest, ReadsOnlyRegularFilesWithinTheLimit) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> make;
    JsonFile::Status status;
    const char* problem;
  };
  // Returns a function that writes the file later, once the case's folder exists. The text is
  // captured by value because it has to outlive this call.
  const auto written = [](const std::string& text) {
    return [text](const fs::path& at) {
      std::ofstream(at / "file.json") << text;
      return at / "file.json";
    };
  };
  // The limit passed below is 64 bytes, and it is inclusive: 64 are read, 65 refused. Opening a
  // pipe for reading waits for a writer and /dev/zero has no end, so the kind of file has to be
  // known before its content is asked for.
  const Case cases[] = {
      {"a small file", written("{}"), JsonFile::Status::Read, ""},
      {"a file at the limit", written(std::string(64, ' ')), JsonFile::Status::Read, ""},
      {"one byte over", written(std::string(65, ' ')), JsonFile::Status::Refused, "over the 64 bytes size limit"},
      {"missing", [](const fs::path& at) { return at / "none.json"; }, JsonFile::Status::Missing, "not found"},
      {"a folder", [](const fs::path& at) { return at; }, JsonFile::Status::Refused, "a folder, not a file"},
      {"a pipe without writer",
       [](const fs::path& at) {
         ::mkfifo((at / "pipe").c_str(), 0600);
         return at / "pipe";
       },
       JsonFile::Status::Refused, "not a regular file"},
      {"an endless device", [](const fs::path&) { return fs::path("/dev/zero"); }, JsonFile::Status::Refused,
       "not a regular file"},
      {"a link to an endless device",
       [](const fs::path& at) {
         // A link is judged by what it leads to, so a harmless file name does not hide the device.
         fs::create_symlink("/dev/zero", at / "zero.json");
         return at / "zero.json";
       },
       JsonFile::Status::Refused, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps the files apart, and it is itself the path that the "a folder"
    // case hands in.
    const fs::path folder = dir / c.name;
    fs::create_directories(folder);
    std::string text;
    std::string problem;
    EXPECT_EQ(JsonFile::ReadText(c.make(folder), 64, text, problem), c.status);
    EXPECT_EQ(problem, c.problem);
    if (c.status != JsonFile::Status::Read) {
      EXPECT_TRUE(text.empty());
    }
  }
}

TEST_F(JsonFileTest, ParseFailuresAreMessagesNotExceptions) {
  // A double ends near 1.8e308, so 1e309 overflows in either sign. The depth cases go one level
  // over the limit and far beyond it; the latter would strain a parser that recurses for each
  // level.
  const std::pair<std::string, const char*> cases[] = {
      {R"({"speed": 1e309})", "malformed JSON: number overflow parsing '1e309'"},
      {R"({"speed": -1e309})", "malformed JSON: number overflow parsing '-1e309'"},
      {"{\"field\": " + Nested(55000) + "}", "nested too deeply (over 128 levels)"},
      {Nested(JsonFile::kMaxDepth + 1), "nested too deeply (over 128 levels)"},
      {R"({"objects": [1, 2)", "malformed JSON: truncated"},
      {R"({"objects",})", "malformed JSON: parse error at line 1, column 11: syntax error"},
      {std::string("{\"a\": \x01\xff}", 8), "malformed JSON: parse error at line 1, column 7"},
  };
  for (const auto& [text, problem] : cases) {
    json value;
    std::string found;
    EXPECT_FALSE(JsonFile::Parse(text, value, found)) << text.substr(0, 40);
    // Searching backwards from position 0 matches only at the start, so this tests for a prefix;
    // the parser's own wording after it may vary.
    EXPECT_EQ(found.rfind(problem, 0), 0u) << found;
    EXPECT_EQ(found.find_first_of("\x01\xff"), std::string::npos) << "quoted bytes stay printable: " << found;
  }
  json value;
  std::string problem;
  // The deepest allowed nesting still parses, so the limit of 128 includes 128 itself.
  EXPECT_TRUE(JsonFile::Parse(Nested(JsonFile::kMaxDepth), value, problem)) << problem;
}

TEST_F(JsonFileTest, ReadNamesTheFile) {
  std::ofstream(dir / "level.json") << R"({"speed": 1e400})";
  json value;
  std::string error;
  EXPECT_FALSE(JsonFile::Read(dir / "level.json", value, error));
  EXPECT_EQ(error, (dir / "level.json").string() + ": malformed JSON: number overflow parsing '1e400'");
}

// A message shows the start of a value, whatever its size or depth.
TEST_F(JsonFileTest, DescribeStaysShort) {
  json deep;
  std::string problem;
  ASSERT_TRUE(JsonFile::Parse(Nested(JsonFile::kMaxDepth), deep, problem));
  // Each value is large in a different way: in depth, in the length of a string, in the number of
  // elements and in the length of a key.
  const json cases[] = {deep, json(std::string(1 << 20, 'x')), json(std::vector<int>(100000, 7)),
                        json::object({{std::string(1 << 16, 'k'), 1}})};
  for (const json& value : cases) EXPECT_LE(JsonFile::Describe(value).size(), 70u) << JsonFile::Describe(value);
  EXPECT_EQ(JsonFile::Describe(json::parse(R"({"a": [1, "b"]})")), R"(object {"a":[1,"b"]})");
}

TEST_F(JsonFileTest, IntegersAreTakenOnlyWithinTheirRange) {
  // "7.0" is taken because its value is whole. 4294967304 is 2^32 + 8 and would pass as 8 if it
  // were cut to 32 bits before the check; 18446744073709551615 is 2^64 - 1 and would turn into -1
  // as a signed number.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"7", 7},           {"7.0", 7},         {"-3", std::nullopt}, {"31", 31},          {"32", std::nullopt},
      {"2.5", std::nullopt}, {"1e10", std::nullopt}, {"4294967304", std::nullopt}, {"18446744073709551615", std::nullopt},
      {"-1e300", std::nullopt}, {"\"7\"", std::nullopt}, {"true", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    // Starts outside the range 0 to 31, so a correct result can only have been written by the
    // call.
    long long out = -99;
    const bool taken = JsonFile::IntegerIn(json::parse(text), 0, 31, out);
    EXPECT_EQ(taken, expected.has_value()) << text;
    if (expected) {
      EXPECT_EQ(out, *expected) << text;
    }
  }
  long long out = 0;
  // The lowest int is accepted and one above the highest is not, whether it is written as an
  // integer or as a decimal.
  EXPECT_TRUE(JsonFile::IntegerIn(json::parse("-2147483648"), INT_MIN, INT_MAX, out));
  EXPECT_FALSE(JsonFile::IntegerIn(json::parse("2147483648"), INT_MIN, INT_MAX, out));
  EXPECT_FALSE(JsonFile::IntegerIn(json::parse("2147483648.0"), INT_MIN, INT_MAX, out));
  float number = 0;
  // The largest float is about 3.4e38: 1e39 and -3.5e38 are fine as doubles but do not fit, while
  // 3e38 does.
  EXPECT_FALSE(JsonFile::FloatIn(json::parse("1e39"), number));
  EXPECT_FALSE(JsonFile::FloatIn(json::parse("-3.5e38"), number));
  EXPECT_TRUE(JsonFile::FloatIn(json::parse("3e38"), number));
}

}  // namespace
}  // namespace platform
