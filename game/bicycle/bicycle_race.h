#pragma once
// The bicycle race of the multi-rider scene: the garage card that starts it, the rivals that
// pedal their own lanes once let go, the race to the finish banner and the result that the
// scene after it shows. The countdown itself is `gamelogic`.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

class Text;
class bicycle_code;
class controlHub;

// The world number the garage card writes.
inline constexpr int kBicycleRaceWorld = 2300;
// The last race: the place (0 when it was left before the finish), the seconds from the start
// to the line, whether that was a new best (1) and the best time (absent: none yet).
inline constexpr const char* kRacePlaceKey = "bicycleraceplace";
inline constexpr const char* kRaceTimeKey = "bicycleracetime";
inline constexpr const char* kRaceNewBestKey = "bicycleracenew";
inline constexpr const char* kRaceBestKey = "bicycleracebest";

// "1st", "2nd", "3rd", "4th" ...
std::string placeName(int place);
// Seconds with two decimals and " s".
std::string raceClockText(float seconds);
// The big line at the finish: "You win!" or "2nd place", then the time.
std::string finishBanner(int place, float seconds);
// What the ride-over screen says about the last race.
std::string rideOverText(int place, float seconds, float best, bool newBest);
// A best only when there is none yet or the time is strictly faster.
bool isNewBest(float seconds, float storedBest);
// A rival's steering (-2..2) towards its lane: `offset` metres to the lane's right, heading
// `yaw` degrees to the right of the course.
float laneSteer(float offset, float yaw);

// The garage card's start button.
class bicycleracestart : public Component {
 public:
  int rideScene = 6;
  void ride();
  static void reflect(TypeBuilder<bicycleracestart>& t);
};

// On each rival: its own control hub on the same object, pedalled at `pedal` once the race
// lets it go, kept in the lane it started in, and eased off past the finish.
class racerider : public Component {
 public:
  float pedal = 1.0f;  // the hub's Vertical while racing
  int going = 0;  // 0 held at the line, 1 racing, 2 past the finish
  float lane = 0;  // x of the lane, taken at start

  void start() override;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<racerider>& t);

 private:
  controlHub* hub() const;
};

// The race on the scene object "bicyclerace": hides the start panel, lets the rivals go with
// the rider's bicycle, keeps the clock and the place, and at the line writes the result and
// takes the way back (through "restart", which leads on to the ride-over scene).
class bicyclerace : public Component {
 public:
  Ref<Object> mopo;
  std::vector<Ref<Object>> rivals;
  Ref<Object> maali;  // the finish line; crossed along its forward axis
  Ref<Object> startpanel;
  Ref<Text> clocktext, placetext, resulttext;

  int racing = 0;  // 1 from the release to the rider's finish
  float racetime = 0;
  int finished = 0;
  int place = 0;
  int rivalsin = 0;  // rivals over the line

  void aloita();
  void fixedUpdate() override;
  static void reflect(TypeBuilder<bicyclerace>& t);

 private:
  bool released() const;
  float past(const Object& o) const;  // metres past the line (negative before it)
  void letRivalsGo();
  void countRivals();
  void finish();
  std::vector<bool> rivalIn_;
};

// Scene 5's text of the last race.
class raceresult : public Component {
 public:
  Ref<Text> textt;
  void start() override;
  static void reflect(TypeBuilder<raceresult>& t);
};

}  // namespace tg
