#pragma once
// The motorbike's riding rules as free functions over its records: gearbox, engine speed, tyre
// slip, drift, balance and payouts. They touch no scene, so tables of cases test them directly;
// BikeControl applies them each step and the reader components show their results.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/riding/bike_records.h"

namespace tg {

struct BikeSetting;

// --- Gearbox and engine ----------------------------------------------------------------

enum class GearShift { None, Up, Down };

// What the automatic box does this step.
GearShift automaticShift(const DriveState& d, const BikeSetting& s);
// A gear outside the table (a manual box shifted below reverse) has no ratio and so no drive.
float gearRatio(const std::vector<float>& gears, int gear);
// The engine speed the throttle asks for, eased over ten steps.
float wantedEngineSpeed(const DriveState& d);
// What the driven wheel shows the engine: the wheel's own rpm unless out of gear or braking low.
float engineSideSpeed(const DriveState& d, const BikeSetting& s, float wheelRpm);
// The engine follows the wheels through the gear, cut back by the limiter.
float nextMotorRpm(float motorRpm, float averageWheelRpm, float ratio);
// The torque share the engine gives at its speed (the table's last entry past its end).
float engineEfficiency(const DriveState& d);
// Engine sound pitch from the engine speed and the bike's own pitch factor.
float enginePitch(float motorRpm, const BikeSetting& s, float pitchFactor);
// The exhaust pops above speed 20 and 3000 rpm, then not again for 300 physics steps.
bool exhaustMayPop(const DriveState& d);
void coolExhaust(DriveState& d);

// --- Tyres and drift -------------------------------------------------------------------

// Slip for a wheel that is coasting or on the brake pedal alone.
float coastingSlip(float slip, float speed, bool drifting);
// Slip while braking: both pedals ease it towards 1, the brake alone as when coasting.
float brakingSlip(const DriveState& d, bool drifting);
// Low grip spins the rear wheel at low speed.
bool wheelSpins(int grip, float speed);
// One counting wheel's drift bookkeeping: stops a drift that is too slow, too fast or let go
// for more than 40 contacts, and holds the slip while the throttle is off.
void driftContact(DriftState& dr, DriveState& d, float limitForwardSpeed);
// The drift's paid count and distance grow each physics step while it runs.
void countDrift(DriftState& dr, float speed);

// After a pause the tail scrape waits 200 physics steps before it counts again.
void countPauseGrace(BalanceState& b);

// --- Balance ---------------------------------------------------------------------------

// The endo brought down while leaning back (before any wheelie) or sitting upright.
float endoLeaningBack(const BalanceState& b, const DriveState& d, float endoRate, float dt);
float endoUpright(const BalanceState& b, const DriveState& d, float endoRate, float dt);
// One frame of leaning back: the endo levels first, then the wheelie rises or falls.
void leanBack(BalanceState& b, DriftState& dr, const DriveState& d, const BikeSetting& s, float dt);
// One frame of leaning forward: the wheelie comes down first, then the endo grows on the brake.
void leanForward(BalanceState& b, const DriveState& d, const BikeSetting& s, float dt);

// --- Payouts ---------------------------------------------------------------------------

inline constexpr float kWheelieCoinsPerMetre = 3.9f;
inline constexpr float kEndoCoinsPerMetre = 4.9f;

std::int64_t wheeliePay(float distance, int coinMultiplier);
std::int64_t endoPay(float distance, int coinMultiplier);
std::int64_t driftPay(float count, int coinMultiplier);
// A trick pays its table value plus 5 for each trick already in the combo.
std::int64_t trickPay(int combo, int coinMultiplier, int trick);
int trickCoins(int trick);

// The nine tricks as digits entered on the five trick buttons.
struct TrickSequence {
  std::string_view digits;
  int trick;
  bool needsLevel;  // only while not in an endo
  int coins;
};
// The trick the entered digits complete (the last one listed wins), or null.
const TrickSequence* matchTrick(std::string_view entered, bool level);
// The entry of a trick number (0..8), or null.
const TrickSequence* trickSequence(int trick);

}  // namespace tg
