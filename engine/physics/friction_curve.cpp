/*
 * Turns tyre slip into a friction value: a rise to the extremum, a smooth fall to the asymptote,
 * then a constant. The sign of the slip is dropped, and results are scaled by stiffness and kept
 * from going negative.
 */
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_types.h"

#include "engine/content/codec.h"

namespace tg {

namespace {

// The curve's shape without stiffness: rise 2t - t^2 (flat at the extremum), then a
// smoothstep towards the asymptote.
float shape(const WheelFrictionCurve& c, float s) {
  float eS = std::max(c.extremumSlip, 1e-6f);
  if (s < eS) {
    float t = s / eS;
    return c.extremumValue * t * (2.0f - t);
  }
  float span = c.asymptoteSlip - eS;
  // With no room between the two points the curve jumps instead of dividing by a tiny span.
  if (span <= 1e-6f || s >= c.asymptoteSlip)
    return s >= c.asymptoteSlip ? c.asymptoteValue : c.extremumValue;
  float w = (s - eS) / span;
  return c.extremumValue + (c.asymptoteValue - c.extremumValue) * w * w * (3.0f - 2.0f * w);
}

}  // namespace

float WheelFrictionCurve::evaluate(float slip) const {
  return std::max(0.0f, stiffness * shape(*this, std::fabs(slip)));
}

// Friction divided by slip. Below the extremum the division is done on paper, so zero slip gives a
// finite 2 * extremumValue / eS: value 1 at slip 0.4 gives 5.
float WheelFrictionCurve::secant(float slip) const {
  float s = std::fabs(slip);
  float eS = std::max(extremumSlip, 1e-6f);
  if (s < eS) return std::max(0.0f, stiffness * extremumValue * (2.0f - s / eS) / eS);
  return evaluate(s) / s;
}

float WheelFrictionCurve::peak() const {
  return std::max(0.0f, stiffness * std::max(extremumValue, asymptoteValue));
}

void WheelFrictionCurve::reflect(RecordBuilder<WheelFrictionCurve>& b) {
  b.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
      .field("extremumValue", &WheelFrictionCurve::extremumValue)
      .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
      .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
      .field("stiffness", &WheelFrictionCurve::stiffness);
}

}  // namespace tg
