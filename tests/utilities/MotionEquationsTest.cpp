/*
 * Checks the easing curves against worked values, then the parameter records that tune them. One
 * table calls the curves directly and again through GetEaseFloat, which picks a curve by
 * MotionType and takes its tuning from the records. The later tests show who owns those records:
 * parameters made without arguments get records of their own, while records passed in are shared,
 * so a change made through one holder shows in the curves of the others.
 */
#include "utilities/MotionEquations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "utilities/EasingType.h"

namespace TeskUtilities {
namespace {

using M = MotionEquations;

// One row of the table. The call is stored as a function so that it runs in the checking loop,
// where the name labels a failure. A row may leave out the tolerance and gets 1e-5.
struct EaseCase {
  const char* name;
  std::function<float()> evaluate;
  float expected;
  float tolerance = 1e-5f;
};

// Makes EXPECT_NEAR demand equality. Used at the ends of the elastic curves, where a fading wave
// alone would come close to 0 or 1 without reaching it, and for motion types outside the enum,
// which give plain 0.
constexpr float kExact = 0.0f;

// The power of 3 differs from the default of 2, so a row that ignored these records would fail:
// EaseIn at 0.5 gives 0.125 with 3 but 0.25 with 2. The back and elastic values equal the
// defaults.
EasingEquationsParameters Tuned() {
  return EasingEquationsParameters(std::make_shared<CustomParameters>(), std::make_shared<EaseInOutParameters>(3),
                                   std::make_shared<EaseInOutBackParameters>(1.5f),
                                   std::make_shared<EaseInOutElasticParameters>(0.5f));
}

// The power curves follow from small sums: EaseOut(0.5, 3) is 1 - 0.5^3 = 0.875, and
// EaseInOut(0.25, 2) is half of 0.5^2, so 0.125. EaseInBack(0.5, 1.5) is 0.25 * (2.5 * 0.5 - 1.5)
// = -0.0625, and EaseOutBack mirrors it to 1.0625. In the elastic rows 2^-2.5 is the wave's height
// at 0.25, and the 0.25 added in the shorter period row is 2^-2, its height at 0.2.
TEST(MotionEquationsTest, CurvesMatchTheirKnownValues) {
  // The lambdas hold this by reference, so it must live until the loop has called them.
  const EasingEquationsParameters p = Tuned();
  // The bounce rows reach each segment of EaseOutBounce once, and the others derive from it:
  // EaseInBounce(0.2) is 1 - 0.9395 = 0.0605, EaseInOutBounce(0.1) is half of that, and
  // EaseInOutBounce(0.9) is 0.5 + 0.9395 / 2 = 0.96975. The tolerance is tight enough to tell the
  // third segment's offset of 0.937 from 0.9375. In the GetEaseFloat rows Linear passes values
  // outside 0 to 1 through unchanged.
  const std::vector<EaseCase> cases = {
      {"EaseOut(0, 2)", [] { return M::EaseOut(0.0f, 2); }, 0.0f},
      {"EaseOut(0.5, 2)", [] { return M::EaseOut(0.5f, 2); }, 0.75f},
      {"EaseOut(1, 2)", [] { return M::EaseOut(1.0f, 2); }, 1.0f},
      {"EaseOut(0.5, 3) odd power rises from below", [] { return M::EaseOut(0.5f, 3); }, 0.875f},
      {"EaseIn(-0.5, 3) keeps the sign", [] { return M::EaseIn(-0.5f, 3); }, -0.125f},
      {"EaseIn(1.2, 2) is not clamped", [] { return M::EaseIn(1.2f, 2); }, 1.44f},
      {"EaseInOut(0.5, 2) second branch", [] { return M::EaseInOut(0.5f, 2); }, 0.5f},
      {"EaseInOut(0.25, 2)", [] { return M::EaseInOut(0.25f, 2); }, 0.125f},
      {"EaseInOut(0.75, 2)", [] { return M::EaseInOut(0.75f, 2); }, 0.875f},
      {"EaseInBack(1, 1.5)", [] { return M::EaseInBack(1.0f, 1.5f); }, 1.0f},
      {"EaseInBack(0.5, 1.5) dips below 0", [] { return M::EaseInBack(0.5f, 1.5f); }, -0.0625f},
      {"EaseOutBack(0, 0)", [] { return M::EaseOutBack(0.0f, 0.0f); }, 0.0f},
      {"EaseOutBack(0, 1.5)", [] { return M::EaseOutBack(0.0f, 1.5f); }, 0.0f},
      {"EaseOutBack(1, 3.7)", [] { return M::EaseOutBack(1.0f, 3.7f); }, 1.0f},
      {"EaseOutBack(0.5, 1.5) overshoots", [] { return M::EaseOutBack(0.5f, 1.5f); }, 1.0625f},
      {"EaseInOutBack(0.5, 0)", [] { return M::EaseInOutBack(0.5f, 0.0f); }, 0.5f},
      {"EaseInOutBack(0.5, 1.5)", [] { return M::EaseInOutBack(0.5f, 1.5f); }, 0.5f},
      {"EaseInOutBack(0.5, 4)", [] { return M::EaseInOutBack(0.5f, 4.0f); }, 0.5f},
      {"EaseInOutBack(0.25, 1) first branch", [] { return M::EaseInOutBack(0.25f, 1.0f); }, -0.0328125f},
      {"EaseInElastic(0, 0.5)", [] { return M::EaseInElastic(0.0f, 0.5f); }, 0.0f, kExact},
      {"EaseInElastic(1, 0.5)", [] { return M::EaseInElastic(1.0f, 0.5f); }, 1.0f, kExact},
      {"EaseOutElastic(0, 0.5)", [] { return M::EaseOutElastic(0.0f, 0.5f); }, 0.0f, kExact},
      {"EaseOutElastic(1, 0.5)", [] { return M::EaseOutElastic(1.0f, 0.5f); }, 1.0f, kExact},
      {"EaseInOutElastic(0, 0.5)", [] { return M::EaseInOutElastic(0.0f, 0.5f); }, 0.0f, kExact},
      {"EaseInOutElastic(1, 0.5)", [] { return M::EaseInOutElastic(1.0f, 0.5f); }, 1.0f, kExact},
      {"EaseOutElastic(0.25, 0.5) overshoots", [] { return M::EaseOutElastic(0.25f, 0.5f); }, 1.0f + std::pow(2.0f, -2.5f)},
      {"EaseInElastic(0.75, 0.5)", [] { return M::EaseInElastic(0.75f, 0.5f); }, -std::pow(2.0f, -2.5f)},
      {"EaseInOutElastic(0.5, 0.5)", [] { return M::EaseInOutElastic(0.5f, 0.5f); }, 0.5f},
      {"EaseOutElastic(0.2, 0.6) shorter period", [] { return M::EaseOutElastic(0.2f, 0.6f); }, 1.0f + 0.25f},
      {"EaseOutBounce(1)", [] { return M::EaseOutBounce(1.0f); }, 1.0f},
      {"EaseOutBounce(0.2) first segment", [] { return M::EaseOutBounce(0.2f); }, 0.3025f},
      {"EaseOutBounce(0.5) second segment", [] { return M::EaseOutBounce(0.5f); }, 0.765625f},
      {"EaseOutBounce(0.8) third segment adds 0.937", [] { return M::EaseOutBounce(0.8f); }, 0.9395f},
      {"EaseOutBounce(0.95) last segment", [] { return M::EaseOutBounce(0.95f); }, 0.98453125f},
      {"EaseInBounce(0.2)", [] { return M::EaseInBounce(0.2f); }, 0.0605f},
      {"EaseInOutBounce(0.1)", [] { return M::EaseInOutBounce(0.1f); }, 0.03025f},
      {"EaseInOutBounce(0.9)", [] { return M::EaseInOutBounce(0.9f); }, 0.96975f},
      {"GetEaseFloat Linear -0.3", [&p] { return M::GetEaseFloat(-0.3f, MotionType::Linear, p); }, -0.3f},
      {"GetEaseFloat Linear 1.7", [&p] { return M::GetEaseFloat(1.7f, MotionType::Linear, p); }, 1.7f},
      {"GetEaseFloat 14", [&p] { return M::GetEaseFloat(0.5f, static_cast<MotionType>(14), p); }, 0.0f, kExact},
      {"GetEaseFloat -1", [&p] { return M::GetEaseFloat(0.5f, static_cast<MotionType>(-1), p); }, 0.0f, kExact},
      {"GetEaseFloat Custom", [&p] { return M::GetEaseFloat(0.3f, MotionType::Custom, p); }, 0.3f},
      {"GetEaseFloat EaseIn", [&p] { return M::GetEaseFloat(0.5f, MotionType::EaseIn, p); }, 0.125f},
      {"GetEaseFloat EaseOut", [&p] { return M::GetEaseFloat(0.5f, MotionType::EaseOut, p); }, 0.875f},
      {"GetEaseFloat EaseInOut", [&p] { return M::GetEaseFloat(0.25f, MotionType::EaseInOut, p); }, 0.0625f},
      {"GetEaseFloat EaseInBack", [&p] { return M::GetEaseFloat(0.5f, MotionType::EaseInBack, p); }, -0.0625f},
      {"GetEaseFloat EaseOutBack", [&p] { return M::GetEaseFloat(0.5f, MotionType::EaseOutBack, p); }, 1.0625f},
      {"GetEaseFloat EaseInOutBack",
       [&p] { return M::GetEaseFloat(0.25f, MotionType::EaseInOutBack, p); }, M::EaseInOutBack(0.25f, 1.5f)},
      {"GetEaseFloat EaseInElastic",
       [&p] { return M::GetEaseFloat(0.75f, MotionType::EaseInElastic, p); }, -std::pow(2.0f, -2.5f)},
      {"GetEaseFloat EaseOutElastic",
       [&p] { return M::GetEaseFloat(0.25f, MotionType::EaseOutElastic, p); }, 1.0f + std::pow(2.0f, -2.5f)},
      {"GetEaseFloat EaseInOutElastic",
       [&p] { return M::GetEaseFloat(0.3f, MotionType::EaseInOutElastic, p); }, M::EaseInOutElastic(0.3f, 0.5f)},
      {"GetEaseFloat EaseInBounce", [&p] { return M::GetEaseFloat(0.2f, MotionType::EaseInBounce, p); }, 0.0605f},
      {"GetEaseFloat EaseOutBounce", [&p] { return M::GetEaseFloat(0.8f, MotionType::EaseOutBounce, p); }, 0.9395f},
      {"GetEaseFloat EaseInOutBounce",
       [&p] { return M::GetEaseFloat(0.1f, MotionType::EaseInOutBounce, p); }, 0.03025f},
  };
  for (const EaseCase& easeCase : cases) {
    EXPECT_NEAR(easeCase.evaluate(), easeCase.expected, easeCase.tolerance) << easeCase.name;
  }
}

TEST(EasingEquationsParametersTest, DefaultsAreFreshRecordsWithTheDocumentedTuning) {
  const EasingEquationsParameters a;
  const EasingEquationsParameters b;
  ASSERT_TRUE(a.Custom && a.EaseInOut && a.EaseInOutBack && a.EaseInOutElastic);
  // These compare pointers. One default record shared by both objects would let a change made
  // through one leak into the other.
  EXPECT_NE(a.Custom, b.Custom);
  EXPECT_NE(a.EaseInOut, b.EaseInOut);
  EXPECT_NE(a.EaseInOutBack, b.EaseInOutBack);
  EXPECT_NE(a.EaseInOutElastic, b.EaseInOutElastic);
  EXPECT_EQ(a.EaseInOut->EasingPower, 2);
  EXPECT_EQ(a.EaseInOutBack->BackPower, 1.5f);
  EXPECT_EQ(a.EaseInOutElastic->ElasticityPower, 0.5f);
  // The default curve is a straight line, so 0.4 comes back as 0.4.
  EXPECT_NEAR(a.Custom->Curve.Evaluate(0.4f), 0.4f, 1e-6f);

  const EasingType type;
  EXPECT_EQ(type.Easing, MotionType::EaseIn);
  // A default EasingType brings its own parameters, so they can be read without setting them
  // first.
  ASSERT_TRUE(type.Parameters);
  EXPECT_EQ(type.Parameters->EaseInOut->EasingPower, 2);
}

TEST(EasingEquationsParametersTest, ConstructorsShareTheRecordsTheyAreGiven) {
  const auto custom = std::make_shared<CustomParameters>();
  const auto inOut = std::make_shared<EaseInOutParameters>(4);
  const auto back = std::make_shared<EaseInOutBackParameters>(2.0f);
  const auto elastic = std::make_shared<EaseInOutElasticParameters>(0.6f);

  const EasingEquationsParameters all(custom, inOut, back, elastic);
  // Equal pointers mean the same record, not a copy with equal values.
  EXPECT_EQ(all.Custom, custom);
  EXPECT_EQ(all.EaseInOut, inOut);
  EXPECT_EQ(all.EaseInOutBack, back);
  EXPECT_EQ(all.EaseInOutElastic, elastic);

  // Each of these passes one record and leaves the other three to be filled with defaults.
  const EasingEquationsParameters fromCustom(custom);
  const EasingEquationsParameters fromInOut(inOut);
  const EasingEquationsParameters fromBack(back);
  const EasingEquationsParameters fromElastic(elastic);
  EXPECT_EQ(fromCustom.Custom, custom);
  EXPECT_EQ(fromInOut.EaseInOut, inOut);
  EXPECT_EQ(fromBack.EaseInOutBack, back);
  EXPECT_EQ(fromElastic.EaseInOutElastic, elastic);
  // GetEaseFloat may be asked for any motion type, so no record may stay null.
  for (const EasingEquationsParameters* made : {&fromCustom, &fromInOut, &fromBack, &fromElastic}) {
    ASSERT_TRUE(made->Custom && made->EaseInOut && made->EaseInOutBack && made->EaseInOutElastic);
  }
  // The custom record made at the top went to other objects and must not turn up here.
  EXPECT_NE(fromInOut.Custom, custom);
  EXPECT_EQ(fromCustom.EaseInOut->EasingPower, 2);
  EXPECT_EQ(fromInOut.EaseInOutBack->BackPower, 1.5f);
  EXPECT_EQ(fromBack.EaseInOutElastic->ElasticityPower, 0.5f);

  // A change made through one owner reaches every curve that shares the record.
  const EasingType type(MotionType::EaseOut, std::make_shared<EasingEquationsParameters>(inOut));
  // Changed after both holders took the record. With power 3 EaseOut(0.5) is 1 - 0.125 = 0.875; a
  // copy still at power 4 would give 0.9375.
  inOut->EasingPower = 3;
  EXPECT_NEAR(M::GetEaseFloat(0.5f, type.Easing, *type.Parameters), 0.875f, 1e-5f);
  EXPECT_NEAR(M::GetEaseFloat(0.5f, MotionType::EaseOut, all), 0.875f, 1e-5f);
  // Replaces the curve inside the shared record with a line falling from 1 to 0, so 0.3 gives 0.7
  // instead of the 0.3 of the default curve.
  custom->Curve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  EXPECT_NEAR(M::GetEaseFloat(0.3f, MotionType::Custom, fromCustom), 0.7f, 1e-5f);
}

}  // namespace
}  // namespace TeskUtilities
