/*
 * Checks the text layout of JSON: a value that fits stays on one line, a longer one opens with a
 * line for each member, and text that does not parse is refused with a reason. Key order is kept
 * and the result ends in a line break.
 */
#include "platform/data/JsonLayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace platform {
namespace {

struct LayoutCase {
  const char* what;
  const char* source;
  const char* laidOut;
};

TEST(JsonLayoutTest, ShortValuesStayOnOneLineAndLongOnesOpenAMemberALine) {
  const std::string longName(80, 'a');  // its object fits its line, the whole file does not
  const LayoutCase cases[] = {
      {"a short object", R"({"name":"Crate","position":[1,0.5,0]})", "{\"name\": \"Crate\", \"position\": [1, 0.5, 0]}\n"},
      {"members keep their order", R"({"z":1,"a":2})", "{\"z\": 1, \"a\": 2}\n"},
      {"empty values", R"({"a":[],"b":{}})", "{\"a\": [], \"b\": {}}\n"},
  };
  for (const LayoutCase& c : cases) {
    std::string formatted, problem;
    ASSERT_TRUE(JsonLayout::FormatText(c.source, formatted, problem)) << c.what << ": " << problem;
    EXPECT_EQ(formatted, c.laidOut) << c.what;
  }
  std::string formatted, problem;
  // On one line the whole would take 145 characters, so the outer object and the array open. The
  // object with the long name takes 92, or 96 with its indent of four, and stays closed.
  ASSERT_TRUE(JsonLayout::FormatText(R"({"objects":[{"name":")" + longName + R"("},{"name":"B","position":[0,1,2]}]})",
                                     formatted, problem));
  EXPECT_EQ(formatted, "{\n  \"objects\": [\n    {\"name\": \"" + longName +
                           "\"},\n    {\"name\": \"B\", \"position\": [0, 1, 2]}\n  ]\n}\n");
  std::string again;
  ASSERT_TRUE(JsonLayout::FormatText(formatted, again, problem));
  EXPECT_EQ(again, formatted) << "laying out a laid-out text changes nothing";
}

TEST(JsonLayoutTest, TextThatDoesNotParseIsRefusedWithItsReason) {
  std::string formatted, problem;
  EXPECT_FALSE(JsonLayout::FormatText("{\"a\": ", formatted, problem));
  // Checks only that there is a reason, since its wording is the parser's.
  EXPECT_FALSE(problem.empty());
  // The brackets match, so depth is the sole ground for the refusal.
  EXPECT_FALSE(JsonLayout::FormatText(std::string(5000, '[') + std::string(5000, ']'), formatted, problem));
  EXPECT_NE(problem.find("nested too deeply"), std::string::npos) << problem;
}

}  // namespace
}  // namespace platform
