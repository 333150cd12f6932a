/*
 * Runs a bicycle race from the garage card to the result screen. The race waits until the rider's
 * body has no constraints left, then starts its clock and lets the rivals go in the same physics
 * step. From then on it measures riders by their signed distance to the finish line, while each
 * rival steers itself by writing to its own controlHub. At the rider's finish the result goes into
 * the save store before the scene change is asked for, because the ride-over screen gets its data
 * from there alone.
 */
#include "game/bicycle/bicycle_race.h"

#include "engine/content/by_name.h"
#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/bicycle/bicycle_code.h"
#include "game/bicycle/control_hub.h"
#include "game/bicycle/gamelogic.h"
#include "game/shell/scene_flow.h"

namespace tg {

std::string placeName(int place) {
  // The tens digit is checked first because 11, 12 and 13 take "th" although they end in 1, 2 and
  // 3. So 12 and 112 give "th", while 22 has tens 2 and last 2 and gives "22nd".
  const int tens = place % 100 / 10, last = place % 10;
  const char* suffix = tens == 1 || last > 3 || last == 0 ? "th" : last == 1 ? "st" : last == 2 ? "nd" : "rd";
  return std::to_string(place) + suffix;
}

std::string raceClockText(float seconds) { return formatPattern(seconds, "0.00") + " s"; }

std::string finishBanner(int place, float seconds) {
  return (place == 1 ? std::string("You win!") : placeName(place) + " place") + "\n" + raceClockText(seconds);
}

std::string rideOverText(int place, float seconds, float best, bool newBest) {
  // Place 0 is what aloita stores at the start, so it still stands here when finish never ran.
  if (place <= 0) return "The race was left before the finish.";
  std::string s = place == 1 ? "You won the race!" : placeName(place) + " place";
  s += "\nTime " + raceClockText(seconds);
  if (best > 0) s += "   Best " + raceClockText(best);
  if (newBest) s += "\nNew best time!";
  return s;
}

// A stored best of 0 or less counts as no best yet. An equal time does not replace the old one.
bool isNewBest(float seconds, float storedBest) { return storedBest <= 0 || seconds < storedBest; }

// The yaw term works against the offset term, so the bicycle straightens before it reaches its
// lane instead of swinging across it. With the lane 2 m to the right and a heading of 5 degrees
// right, 0.8 - 0.6 leaves a gentle 0.2. The result stays within -1..1.
float laneSteer(float offset, float yaw) { return clampf(offset * 0.4f - yaw * 0.12f, -1.0f, 1.0f); }

namespace {

// Turns an angle of 0..360 into -180..180, so a slight left heading of 350 becomes -10. Left at
// 350, it would make laneSteer push hard the wrong way.
float signedYaw(const Object& o) {
  const float y = o.eulerAngles().y;
  return y > 180 ? y - 360 : y;
}

}  // namespace

// ------------------------------------------------------------------ the garage card

void bicycleracestart::ride() { rideFromGarage(scene(), kBicycleRaceWorld, rideScene); }

void bicycleracestart::reflect(TypeBuilder<bicycleracestart>& t) {
  t.field("rideScene", &bicycleracestart::rideScene).op("ride", &bicycleracestart::ride);
}

// ------------------------------------------------------------------ a rival

controlHub* racerider::hub() const { return object().get<controlHub>(); }

// The lane is wherever the rival stands at start; a value set earlier in the field is overwritten.
void racerider::start() { lane = object().position().x; }

void racerider::fixedUpdate() {
  controlHub* h = hub();
  bicycle_code* bike = object().get<bicycle_code>();
  if (!h || !bike) return;
  // Rivals race on both wheels: a wheelie would only stop them at a loop-over.
  bike->drive.keuliinyt = 0;
  // The offset is taken along world x and the yaw against world z, so this holds for a course that
  // runs along +z.
  const float steer = laneSteer(lane - object().position().x, signedYaw(object()));
  // Past the finish the rival stops pedalling and brakes but goes on steering, so it slows down
  // inside its lane.
  h->Vertical = going == 1 ? pedal : 0;
  h->Horizontal = going == 0 ? 0 : steer;
  h->rearBrakeOn = going == 2;
}

void racerider::reflect(TypeBuilder<racerider>& t) {
  t.field("pedal", &racerider::pedal).field("going", &racerider::going).field("lane", &racerider::lane);
}

// ------------------------------------------------------------------ the race

void bicyclerace::aloita() {
  // The panel is moved far aside, not deactivated.
  if (Object* p = startpanel.get()) p->setLocalPosition({9990, 0, 0});
  // Until the line is crossed, the ride-over screen hears of a race left unfinished.
  SaveStore& st = ctx().store();
  // The best time is left alone here, since it has to outlive single races.
  st.setInt(kRacePlaceKey, 0);
  st.setFloat(kRaceTimeKey, 0);
  st.setInt(kRaceNewBestKey, 0);
}

// A body with no constraints is the start signal. A missing bicycle or body counts as still held,
// so the race then never starts.
bool bicyclerace::released() const {
  const Object* bike = mopo.get();
  const Rigidbody* body = bike ? bike->get<Rigidbody>() : nullptr;
  return body && body->constraints() == 0;
}

// Projects the offset from the line onto its forward axis, so sideways distance does not matter.
// For a line at z 100 facing +z, a rider at z 97 gives -3. Without a line the answer is -1, which
// means nobody finishes.
float bicyclerace::past(const Object& o) const {
  const Object* line = maali.get();
  if (!line) return -1;
  return dot(o.position() - line->position(), line->forward());
}

void bicyclerace::letRivalsGo() {
  // Sizes the flags to match rivals index for index; countRivals relies on that pairing.
  rivalIn_.assign(rivals.size(), false);
  for (const Ref<Object>& r : rivals)
    if (Object* o = r.get()) {
      if (auto* code = o->get<bicycle_code>()) code->alko1();
      if (auto* rider = o->get<racerider>()) rider->going = 1;
    }
}

// Each rival is counted once, on the first step it is at or over the line, and is told to brake in
// that same step. Before letRivalsGo the flag list is empty, so nothing is counted.
void bicyclerace::countRivals() {
  for (size_t i = 0; i < rivals.size() && i < rivalIn_.size(); ++i) {
    Object* o = rivals[i].get();
    if (!o || rivalIn_[i] || past(*o) < 0) continue;
    rivalIn_[i] = true;
    ++rivalsin;
    if (auto* rider = o->get<racerider>()) rider->going = 2;
  }
}

void bicyclerace::finish() {
  finished = 1;
  racing = 0;
  // The caller has just run countRivals, so a rival that crosses in the same step as the rider is
  // placed ahead. With two rivals in, the place is 3.
  place = 1 + rivalsin;
  SaveStore& st = ctx().store();
  // The old best must be read before it is overwritten, or the comparison would be with the new
  // time.
  const bool best = isNewBest(racetime, st.getFloat(kRaceBestKey));
  if (best) st.setFloat(kRaceBestKey, racetime);
  st.setInt(kRacePlaceKey, place);
  st.setFloat(kRaceTimeKey, racetime);
  st.setInt(kRaceNewBestKey, best ? 1 : 0);
  if (Text* t = resulttext.get()) t->text = finishBanner(place, racetime);
  if (Text* t = clocktext.get()) t->text = raceClockText(racetime);
  if (Text* t = placetext.get()) t->text.clear();
  // The scene's way back: the riders roll on past the banner, then the ride-over screen.
  callOp(scene(), "restart", "restart", "togaragee");
}

void bicyclerace::fixedUpdate() {
  // Rivals still on the course are counted after the rider's finish so that they brake too. The
  // rider's place is already fixed and does not change.
  if (finished == 1) {
    countRivals();
    return;
  }
  Object* bike = mopo.get();
  if (!bike) return;
  if (racing == 0) {
    if (!released()) return;
    racing = 1;
    racetime = 0;
    letRivalsGo();
  }
  // The step that releases the bicycle also counts, so the first time shown is one kCountdownStep,
  // not 0.
  racetime += kCountdownStep;
  countRivals();
  const float mine = past(*bike);
  if (mine >= 0) {
    finish();
    return;
  }
  // The live place counts rivals strictly further along than the rider, so a level rival is not
  // ahead. Those already over the line have a distance of 0 or more against the rider's negative
  // one and stay ahead.
  int ahead = 0;
  for (const Ref<Object>& r : rivals)
    if (const Object* o = r.get(); o && past(*o) > mine) ++ahead;
  if (Text* t = clocktext.get()) t->text = raceClockText(racetime);
  if (Text* t = placetext.get())
    t->text = "Place " + placeName(1 + ahead) + " of " + std::to_string(rivals.size() + 1);
}

void bicyclerace::reflect(TypeBuilder<bicyclerace>& t) {
  t.field("mopo", &bicyclerace::mopo)
      .field("rivals", &bicyclerace::rivals)
      .field("maali", &bicyclerace::maali)
      .field("startpanel", &bicyclerace::startpanel)
      .field("clocktext", &bicyclerace::clocktext)
      .field("placetext", &bicyclerace::placetext)
      .field("resulttext", &bicyclerace::resulttext)
      .field("racing", &bicyclerace::racing)
      .field("racetime", &bicyclerace::racetime)
      .field("finished", &bicyclerace::finished)
      .field("place", &bicyclerace::place)
      .field("rivalsin", &bicyclerace::rivalsin)
      .op("aloita", &bicyclerace::aloita);
}

// ------------------------------------------------------------------ the ride-over screen

void raceresult::start() {
  // finish has already updated the best, so after a new best both times on the screen are the
  // same.
  const SaveStore& st = ctx().store();
  if (Text* t = textt.get())
    t->text = rideOverText(st.getInt(kRacePlaceKey), st.getFloat(kRaceTimeKey), st.getFloat(kRaceBestKey),
                           st.getInt(kRaceNewBestKey) == 1);
}

void raceresult::reflect(TypeBuilder<raceresult>& t) { t.field("textt", &raceresult::textt); }

}  // namespace tg
