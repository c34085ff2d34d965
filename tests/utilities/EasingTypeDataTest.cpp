/*
 * Checks how an easing record, made of a curve choice and shared tuning records, is read from JSON
 * and copied. Reading works in place: what the JSON does not mention keeps its present value, so
 * tuning set in code survives a partial read. A copy gets tuning records of its own. Bad values
 * are gathered in the load context as messages with the file name and the path to the value.
 */
#include "utilities/EasingType.h"

#include <gtest/gtest.h>

#include <memory>

#include "utilities/MotionEquations.h"

namespace TeskUtilities {
namespace {

using nlohmann::json;
using Read = platform::Serializer<EasingType>;

// An easing whose elastic tuning is not the record's default, as the data records set theirs in code.
EasingType ElasticEasing() {
  // 0.4 differs from the default elasticity of 0.5, so a read that rebuilt the tuning would be
  // noticed.
  return {MotionType::EaseOutElastic,
          std::make_shared<EasingEquationsParameters>(std::make_shared<EaseInOutElasticParameters>(0.4f))};
}

TEST(EasingTypeDataTest, TheCurveChoiceAndEachTuningReadOnTheirOwn) {
  platform::LoadContext ctx("easing.json");
  EasingType easing = ElasticEasing();
  // Kept to compare identity: the read must not swap in another tuning record, even one with equal
  // values.
  const EasingEquationsParameters* held = easing.Parameters.get();

  Read::Read(easing, json::parse(R"({"Easing": 4})"), ctx, "");
  EXPECT_EQ(easing.Easing, MotionType::EaseInOut);
  EXPECT_EQ(easing.Parameters.get(), held) << "the tuning set in code stays";
  EXPECT_FLOAT_EQ(easing.Parameters->EaseInOutElastic->ElasticityPower, 0.4f);

  // The same holds one level down: naming EaseInOut leaves its sibling EaseInOutElastic at 0.4.
  Read::Read(easing, json::parse(R"({"Parameters": {"EaseInOut": {"EasingPower": 3}}})"), ctx, "");
  EXPECT_EQ(easing.Parameters->EaseInOut->EasingPower, 3);
  EXPECT_FLOAT_EQ(easing.Parameters->EaseInOutElastic->ElasticityPower, 0.4f);

  // The keys are given latest first. The curve holds them by time, so Keys()[1] below is the one
  // at time 1, and its missing outTangent reads as 0.
  Read::Read(easing, json::parse(R"({"Easing": 0, "Parameters": {"Custom": {"Curve": [
      {"time": 1, "value": 2, "inTangent": 0.5}, {"time": 0, "value": 0}]}}})"), ctx, "");
  ASSERT_FALSE(ctx.Failed()) << ctx.Errors()[0];
  const platform::AnimationCurve& curve = easing.Parameters->Custom->Curve;
  ASSERT_EQ(curve.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 0.5f);
  EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, 0.0f);
  // Easing 0 selects the custom curve, whose value 2 at time 1 comes back without being cut to 1.
  EXPECT_FLOAT_EQ(MotionEquations::GetEaseFloat(1.0f, easing.Easing, *easing.Parameters), 2.0f);
}

TEST(EasingTypeDataTest, ACopyOwnsItsTuning) {
  platform::LoadContext ctx("easing.json");
  EasingType source = ElasticEasing();
  Read::Read(source, json::parse(R"({"Parameters": {"EaseInOutBack": {"BackPower": 0.9},
      "Custom": {"Curve": [{"time": 0, "value": 1}, {"time": 1, "value": 3}]}}})"), ctx, "");
  EasingType copy;
  Read::Copy(copy, source);
  // Different pointers alone would not rule out shared inner records, which is why BackPower is
  // changed in the source further down.
  ASSERT_NE(copy.Parameters, source.Parameters);
  EXPECT_EQ(copy.Easing, MotionType::EaseOutElastic);
  EXPECT_FLOAT_EQ(copy.Parameters->EaseInOutElastic->ElasticityPower, 0.4f);
  EXPECT_FLOAT_EQ(copy.Parameters->Custom->Curve.Evaluate(1.0f), 3.0f);
  // Had the copy shared the inner record, it would now read 5 instead of 0.9.
  source.Parameters->EaseInOutBack->BackPower = 5.0f;
  EXPECT_FLOAT_EQ(copy.Parameters->EaseInOutBack->BackPower, 0.9f);
}

TEST(EasingTypeDataTest, BadValuesNameTheirPlace) {
  struct Case {
    const char* data;
    const char* error;
  };
  const Case cases[] = {
      {R"({"Easing": "EaseSideways"})", "easing.json: /Easing: expected one of \"Custom\", \"Linear\""},
      {R"({"Easing": 14})", "easing.json: /Easing: expected one of \"Custom\""},
      {R"({"Parameters": {"EaseInOut": {"EasingPower": 2.5}}})",
       "easing.json: /Parameters/EaseInOut/EasingPower: expected an integer, found number 2.5"},
      {R"({"Parameters": {"Bounce": {}}})", "easing.json: /Parameters/Bounce: unknown field \"Bounce\""},
      {R"({"Parameters": {"Custom": {"Curve": {"time": 0}}}})",
       "easing.json: /Parameters/Custom/Curve: expected an array, found object"},
      {R"({"Parameters": {"Custom": {"Curve": [{"time": 0, "slope": 1}]}}})",
       "easing.json: /Parameters/Custom/Curve/0/slope: unknown field \"slope\""},
  };
  for (const Case& c : cases) {
    // A fresh context for each case keeps errors from adding up, so exactly one is expected.
    platform::LoadContext ctx("easing.json");
    EasingType easing;
    Read::Read(easing, json::parse(c.data), ctx, "");
    ASSERT_EQ(ctx.Errors().size(), 1u) << c.data;
    // Searching backwards from position 0 matches only at the start. The expected text may thus
    // stop early, as it does in the lists of allowed names.
    EXPECT_EQ(ctx.Errors()[0].rfind(c.error, 0), 0u) << c.data << "\n  got: " << ctx.Errors()[0];
  }
}

}  // namespace
}  // namespace TeskUtilities
