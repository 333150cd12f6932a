/*
 * Checks the tyre friction curve as plain arithmetic, without a physics world. The curve rises as
 * a parabola from zero to its extremum, falls along a smoothstep to its asymptote and stays flat
 * from there. The tests compare it with values worked out by hand, look for jumps and corners, and
 * then try settings that would make a naive formula divide by zero.
 */
#include <gtest/gtest.h>

#include "engine/physics/physics_types.h"

namespace tg {
namespace {

struct CurveCase {
  float slip;
  float stiffness;
  float expected;
};

// Forward defaults: extremum (0.4, 1), asymptote (0.8, 0.5).
TEST(FrictionCurve, EvaluationTableMatchesTheCurveDefinition) {
  const CurveCase cases[] = {
      {0.0f, 1, 0.0f},      {0.1f, 1, 0.4375f},  // 2t - t^2 at t = 0.25
      {0.2f, 1, 0.75f},                          // t = 0.5
      {0.4f, 1, 1.0f},                           // the extremum
      {0.6f, 1, 0.75f},                          // halfway down the smoothstep
      {0.8f, 1, 0.5f},                           // the asymptote
      {3.0f, 1, 0.5f},                           // flat beyond it
      {-0.2f, 1, 0.75f},                         // symmetric in the sign of slip
      {0.2f, 0.5f, 0.375f},                      // stiffness scales every value
      {0.4f, 0.5f, 0.5f},   {2.0f, 2.0f, 1.0f}, {0.4f, 0.0f, 0.0f},
  };
  for (const CurveCase& c : cases) {
    WheelFrictionCurve curve = WheelFrictionCurve::forwardDefault();
    curve.stiffness = c.stiffness;
    EXPECT_NEAR(curve.evaluate(c.slip), c.expected, 1e-5f)
        << "slip " << c.slip << " stiffness " << c.stiffness;
  }
}

TEST(FrictionCurve, TopIsFlatAtTheExtremumAndTheCurveIsContinuous) {
  WheelFrictionCurve c = WheelFrictionCurve::sidewaysDefault();
  const float e = c.extremumSlip;
  // On the rising side 1 - (2t - t^2) = (1 - t)^2, so a small step d before the extremum costs
  // only (d / e)^2 of its value. A sharp corner would cost in proportion to d and exceed the
  // tolerance.
  EXPECT_NEAR(c.evaluate(e - 1e-3f), c.extremumValue, 1e-4f);
  EXPECT_NEAR(c.evaluate(e + 1e-3f), c.extremumValue, 1e-4f);
  float previous = 0;
  for (float s = 0; s < 1.0f; s += 0.001f) {
    float v = c.evaluate(s);
    EXPECT_LT(std::fabs(v - previous), 0.02f) << "jump at slip " << s;
    previous = v;
  }
  EXPECT_FLOAT_EQ(c.peak(), 1.0f);
}

TEST(FrictionCurve, SecantIsFiniteAtZeroAndAgreesWithTheCurve) {
  WheelFrictionCurve c = WheelFrictionCurve::forwardDefault();
  // The secant is force over slip, which is 0 / 0 here. Its limit is the parabola's starting
  // slope: 2 * 1 / 0.4 = 5 for the forward curve.
  EXPECT_FLOAT_EQ(c.secant(0), 2.0f * c.extremumValue / c.extremumSlip);
  for (float s : {0.05f, 0.3f, 0.7f, 1.5f}) EXPECT_NEAR(c.secant(s) * s, c.evaluate(s), 1e-5f);
}

TEST(FrictionCurve, DegenerateSettingsStayFinite) {
  // Both slips are zero, so there is no width to divide by on either branch. Only finiteness is
  // required, not a particular value.
  WheelFrictionCurve c{0, 1, 0, 0.5f, 1};
  for (float s : {0.0f, 0.001f, 1.0f}) {
    EXPECT_TRUE(std::isfinite(c.evaluate(s)));
    EXPECT_TRUE(std::isfinite(c.secant(s)));
  }
  WheelFrictionCurve rising{0.2f, 0.8f, 0.1f, 1.2f, 1};  // asymptote before the extremum
  EXPECT_FLOAT_EQ(rising.evaluate(0.5f), 1.2f);
  // The peak is the larger of the two values, not simply the one at the extremum.
  EXPECT_FLOAT_EQ(rising.peak(), 1.2f);
}

}  // namespace
}  // namespace tg
