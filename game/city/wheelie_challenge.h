#pragma once
// The city's point-to-point wheelie challenge: reach the starting point, then wheelie to one
// marked target after another, 60 seconds a leg, each target paying coins.
#include <array>
#include <string>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

namespace wheelierules {
constexpr float kLegSeconds = 60;
constexpr int kReward = 200;
constexpr int kPoints = 5;
// The target after `previous` for a draw in [0, 5): never the same one twice in a row.
int nextPoint(int previous, int draw);
// The leg clock's text: the first three seconds of the first leg ask for the wheelie.
std::string timerText(int isgoal, float mytime);
// The record after a target: the run's `isgoal` once it beats the stored one.
int recordAfter(int record, int isgoal);
}  // namespace wheelierules

// Sits on the marker and moves it from point to point; the arrow in front of the camera
// points at it (the scene may name the arrow, else the first child of "Main Camera").
class wheeliechallenge : public Component {
 public:
  int isgoal = 0;
  int iscounting = 0;
  float mytime = wheelierules::kLegSeconds;
  Ref<Object> timerobject;
  Ref<Object> mopo;
  int challengerecord = 0;
  Vec3 startposition;
  Vec3 randompoint1;
  Ref<Object> arrow;
  int vanhapoint = 0;
  int uuspoint = 0;
  int coins = 0;
  std::array<Ref<Object>, wheelierules::kPoints> points;
  // A target counts only when the rider reaches it on the back wheel.
  bool needsWheelie = true;
  // The targets reached by the run that ended last (for the end panel).
  int lastTargets = 0;

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(const TriggerHit& hit) override;
  void hitnow();
  void crash();
  Routine cleartext();
  // The end panel's OK button.
  void closepanel();
  static void reflect(TypeBuilder<wheeliechallenge>& t);

 private:
  void setTimerText(const std::string& s);
  // The marker stands where the point stands and turns with it, so that the gate spans its
  // street.
  void moveTo(Vec3 at, Quat turned);
  void showPanel(const char* name, bool on);
  bool riderOnBackWheel();
  bool riderFell();
  bool fallSeen_ = false;
  long hitStep_ = -1;  // the bike's colliders enter together: one hit per step
  int clearToken_ = 0;
  Quat startRotation_, firstRotation_;
};

}  // namespace tg
