/*
 * Times and samples the rider's run while moving the ghost along the stored best one. start()
 * loads that best, then findparts() sets running to 1, which lets the clock, the sampling and the
 * playback go on until startrace2() ends the race. laskurii ties the two runs together: it counts
 * the samples taken and is also the ghost's current index. A faster finish stores its time and its
 * samples together.
 */
#include "game/road/ghost_race.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "engine/ui/widgets.h"
#include "game/road/ghost_store.h"

namespace tg {

namespace {
constexpr float kNoGhostTime = 98;
constexpr double kSamplePeriod = 0.1;
// The ghost keeps to its sample until the run is this many samples in.
constexpr int kFreeStartSamples = 30;
constexpr float kFollow = 0.1f;

std::string seconds(float s) { return formatPattern(s, "0.00") + " s"; }
}  // namespace

std::string ghostResultText(bool record, float time, float bestBefore) {
  if (record) return "New record!\nYou beat the ghost.\n\nTime: " + seconds(time);
  return "The ghost was faster.\n\nTime: " + seconds(time) + "\nRecord: " + seconds(bestBefore);
}

void endlessghostlaskuri::start() {
  SaveStore& st = ctx().store();
  maa = kGhostPrefix;
  ennatystime = st.getFloat("ennatystime");
  // A stored time under 1 counts as none and is replaced by 98, so a first finish in 41.3 s is a
  // record and leaves a ghost.
  if (ennatystime < 1) {
    st.setFloat("ennatystime", kNoGhostTime);
    ennatystime = kNoGhostTime;
  }
  GhostRun best = loadGhost(st, maa, ghostHeight, ghostLane);
  ennatyspaikat = std::move(best.positions);
  ennatysasennot = std::move(best.rotations);
  startRoutine(findparts());
  invokeRepeating([this] { updateposition(); }, 1.0, kSamplePeriod);
}

Routine endlessghostlaskuri::findparts() {
  co_await wait(1.0);
  mopo = refTo(scene().find(bodyname));
  ghostt = refTo(scene().find("ghostii"));
  // With no run stored there is nothing to race: no ghost waits on the start line.
  if (Object* ghost = ghostt.get(); ghost && ennatyspaikat.empty()) ghost->setActive(false);
  // Set even when the body was not found; the next updateposition() then meets the null reference,
  // clears running and starts another one-second search.
  running = 1;
}

void endlessghostlaskuri::updateposition() {
  if (running != 1) return;
  Object* body = mopo.get();
  if (!body) {
    running = 0;
    startRoutine(findparts());
    return;
  }
  paikat.push_back(body->position());
  asennot.push_back(body->rotation());
  laskurii += 1;
}

void endlessghostlaskuri::fixedUpdate() {
  if (running == 1) time += 0.02f;
}

void endlessghostlaskuri::update() {
  if (running != 1) return;
  if (Text* t = timetext.get()) t->text = seconds(time);
  playback();
}

void endlessghostlaskuri::playback() {
  Object* ghost = ghostt.get();
  const size_t points = ennatyspaikat.size();
  // Needs a sample after the current one: with 50 stored, the last move is at laskurii 48 toward
  // sample 49, and then the ghost stands still.
  if (!ghost || points == 0 || !(static_cast<size_t>(laskurii) + 1 < points)) return;
  const size_t n = static_cast<size_t>(laskurii);
  if (n == 0) {
    ghost->setPosition(ennatyspaikat[0]);
    return;
  }
  const Vec3 next = ennatyspaikat[n + 1];
  // For the first 30 samples, about 3 s, the ghost follows its target either way; later a target
  // that is not ahead on x leaves it waiting.
  if (!(ghost->position().x < next.x || laskurii < kFreeStartSamples)) return;
  // Each frame covers a tenth of the way. The position goes on the ghost itself, the turn on its
  // first child.
  ghost->setPosition(slerp(ghost->position(), next, kFollow));
  if (Object* model = ghost->child(0)) model->setRotation(slerp(model->rotation(), ennatysasennot[n + 1], kFollow));
}

void endlessghostlaskuri::startrace2() {
  if (running != 1) return;  // before the rider is found, or a second collider of the same bike
  // Stops the clock, the sampling and the playback, so the result uses the values reached at the
  // line.
  running = 0;
  const float bestBefore = ennatystime;
  const bool record = ennatystime > time;
  if (record) {
    SaveStore& st = ctx().store();
    st.setFloat("ennatystime", time);
    saveGhost(st, maa, {paikat, asennot});
  }
  laskurii = 0;
  showResult(record, bestBefore);
}

void endlessghostlaskuri::showResult(bool record, float bestBefore) {
  Scene& s = scene();
  Object* menu = s.find("gamemenu");
  if (!menu) return;
  if (Object* pause = menu->child(0)) pause->setActive(false);
  if (Object* result = menu->child(1)) result->setActive(true);
  menu->setLocalPosition({0, 0, 0});
  setText(s, "menuinfoa", ghostResultText(record, time, bestBefore));
}

void endlessghostlaskuri::reflect(TypeBuilder<endlessghostlaskuri>& t) {
  t.field("time", &endlessghostlaskuri::time)
      .field("running", &endlessghostlaskuri::running)
      .field("maa", &endlessghostlaskuri::maa)
      .field("paikat", &endlessghostlaskuri::paikat)
      .field("asennot", &endlessghostlaskuri::asennot)
      .field("mopo", &endlessghostlaskuri::mopo)
      .field("ennatyspaikat", &endlessghostlaskuri::ennatyspaikat)
      .field("ennatysasennot", &endlessghostlaskuri::ennatysasennot)
      .field("ghostt", &endlessghostlaskuri::ghostt)
      .field("laskurii", &endlessghostlaskuri::laskurii)
      .field("ennatystime", &endlessghostlaskuri::ennatystime)
      .field("ghostHeight", &endlessghostlaskuri::ghostHeight)
      .field("ghostLane", &endlessghostlaskuri::ghostLane)
      .field("bodyname", &endlessghostlaskuri::bodyname)
      .field("timetext", &endlessghostlaskuri::timetext)
      .op("startrace2", &endlessghostlaskuri::startrace2);
}

}  // namespace tg
