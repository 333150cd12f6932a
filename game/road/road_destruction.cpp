/*
 * Removes road tiles far from the rider and measures how far the rider has come. Both components
 * wait a second before looking up "mopo", and their updates do nothing until that lookup has run
 * and found it. The distance record is read once at the start and written only through
 * tarkastaenkka.
 */
#include "game/road/road_destruction.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"
#include "game/road/road_rules.h"

namespace tg {

void roadDestruction::start() { startRoutine(findparts()); }

Routine roadDestruction::findparts() {
  co_await wait(1.0);
  playerDriver = refTo(scene().findLast("mopo"));
  ready = 1;
}

void roadDestruction::update() {
  Object* rider = playerDriver.get();
  if (ready != 1 || !rider) return;
  // This is the straight-line distance from the tile's own origin, so a tile too far ahead goes as
  // well as one behind.
  if (distance(object().position(), rider->position()) > static_cast<float>(destroyInMeters))
    scene().destroy(&object());
}

void roadDestruction::reflect(TypeBuilder<roadDestruction>& t) {
  t.field("destroyInMeters", &roadDestruction::destroyInMeters)
      .field("playerDriver", &roadDestruction::playerDriver)
      .field("ready", &roadDestruction::ready);
}

void distanceCounter::start() {
  record = ctx().store().getFloat("endlessrecord2a");
  if (!record2paikka) record2paikka = refTo(scene().find("record2"));
  setText(record2paikka.get(), road::recordLine(record));
  startRoutine(findparts());
}

Routine distanceCounter::findparts() {
  co_await wait(1.0);
  rider = refTo(scene().find("mopo"));
  // Without this first position, the first update would count the jump from the field's old value
  // as distance ridden.
  if (Object* r = rider.get()) previousPosition = r->position();
  ready = 1;
}

void distanceCounter::update() {
  Object* r = rider.get();
  if (ready != 1 || !r) return;
  Vec3 now = r->position();
  cumulatedDistance += distance(now, previousPosition);
  previousPosition = now;
  // The sum stays in float so that short frame steps are not lost; only the shown value is cut to
  // whole metres. At 10.9 m it is 10 and the record line stays; the distance line starts at 11.
  passedDistance = static_cast<int>(cumulatedDistance);
  if (passedDistance > road::kRecordLineUntil) setText(record2paikka.get(), road::distanceLine(passedDistance));
}

void distanceCounter::tarkastaenkka() {
  // An equal distance writes nothing.
  if (record < static_cast<float>(passedDistance))
    ctx().store().setFloat("endlessrecord2a", static_cast<float>(passedDistance));
}

void distanceCounter::reflect(TypeBuilder<distanceCounter>& t) {
  t.field("rider", &distanceCounter::rider)
      .field("passedDistance", &distanceCounter::passedDistance)
      .field("previousPosition", &distanceCounter::previousPosition)
      .field("cumulatedDistance", &distanceCounter::cumulatedDistance)
      .field("ready", &distanceCounter::ready)
      .field("record", &distanceCounter::record)
      .field("record2paikka", &distanceCounter::record2paikka)
      .op("tarkastaenkka", &distanceCounter::tarkastaenkka);
}

}  // namespace tg
