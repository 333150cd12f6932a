/*
 * Drives traffic cars: navagent moves its object along a list of corners, and normalcar hands it
 * one waypoint after another. Each frame normalcar measures the distance to its current waypoint,
 * and once that is under kReached it picks the next one, whose path replaces the old corners. A
 * repeating check removes the car when the rider is too far away.
 */
#include "game/road/navmesh.h"

#include <cmath>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/context.h"

namespace tg {

void navagent::setDestination(Vec3 to) {
  corners_.clear();
  next_ = 0;
#ifdef TG_NO_NAVMESH
  // The browser build has no mesh: the city's waypoints are laid so that the straight line
  // between two of them keeps to the street.
  corners_.push_back(to);
#else
  // Without a mesh or a path the list stays empty, hasPath is false and the agent stands still.
  if (const NavMesh* m = NavWorld::of(scene()).mesh()) corners_ = m->path(object().position(), to);
#endif
}

void navagent::update() {
  if (!hasPath()) return;
  const float dt = ctx().time.deltaTime;
  Vec3 here = object().position();
  Vec3 to = corners_[next_] - here;
  const float d = to.length();
  const float step = speed * dt;
  // A corner within one step is taken exactly and the rest of the step is dropped. This also
  // catches a distance of zero before the division below.
  if (d <= step) {
    object().setPosition(corners_[next_]);
    ++next_;
    return;
  }
  Vec3 dir = to * (1 / d);
  object().setPosition(here + dir * step);
  const float want = std::atan2(dir.x, dir.z) * kRad2Deg;
  Vec3 e = object().eulerAngles();
  // Brings the difference into -180 to 180 so the car turns the short way: from 170 to -170 is
  // -340, which becomes 20.
  float turn = std::remainder(want - e.y, 360.0f);
  // At 240 degrees a second and a frame of 0.02 s, the turn is held to 4.8 degrees.
  const float most = angularSpeed * dt;
  turn = std::fmax(-most, std::fmin(most, turn));
  object().setEulerAngles({0, e.y + turn, 0});
}

void navagent::reflect(TypeBuilder<navagent>& t) {
  t.field("speed", &navagent::speed).field("angularSpeed", &navagent::angularSpeed);
}

void normalcar::start() {
  const std::string prefix = routeName(autoluku);
  // Names count from 1 and the list from 0, so index 0 is "carpointa1".
  for (int k = 1; k <= routeLength(autoluku); ++k) kohteet.push_back(refTo(scene().find(prefix + std::to_string(k))));
  alkumonesko = monesko;
  alkupaikka = object().position();
  invoke(
      [this] {
        mopo = refTo(scene().find("mopo"));
        ready2 = 1;
      },
      1.0);
  if (auto* agent = object().get<navagent>()) agent->warp(alkupaikka);
  invokeRepeating([this] { distanceCheck(); }, 2.0, 3.0);
  sendTo(monesko);
}

void normalcar::sendTo(int index) {
  if (index < 0 || index >= static_cast<int>(kohteet.size())) return;
  kohde = kohteet[static_cast<size_t>(index)];
  auto* agent = object().get<navagent>();
  if (Object* k = kohde.get(); k && agent) agent->setDestination(k->position());
}

void normalcar::update() {
  if (ready2 != 1) return;
  Object* k = kohde.get();
  if (!k || distance(k->position(), object().position()) >= kReached) return;
  // On the 25 point route index 24 is followed by 0; an index past the end also goes back to 0.
  monesko = monesko >= routeLength(autoluku) - 1 ? 0 : monesko + 1;
  sendTo(monesko);
}

void normalcar::fixedUpdate() {
  for (int c : {4, 1, 2, 3})
    if (Object* w = object().child(static_cast<size_t>(c))) w->rotate({0, 0, -5});
}

void normalcar::distanceCheck() {
  if (Object* rider = mopo.get()) {
    lastDistance = distance(rider->position(), object().position());
  } else {
    mopo = refTo(scene().find("mopo"));
  }
  // lastDistance starts at 0 and keeps its value while there is no rider, so a car is not dropped
  // before it has measured one.
  if (lastDistance > kDropBeyond) scene().destroy(&object());
}

void normalcar::restart() {
  if (auto* agent = object().get<navagent>()) agent->setDestination(alkupaikka);
  monesko = alkumonesko;
  if (monesko >= 0 && monesko < static_cast<int>(kohteet.size())) kohde = kohteet[static_cast<size_t>(monesko)];
}

void normalcar::reflect(TypeBuilder<normalcar>& t) {
  t.field("autoluku", &normalcar::autoluku)
      .field("monesko", &normalcar::monesko)
      .field("alkumonesko", &normalcar::alkumonesko)
      .field("alkupaikka", &normalcar::alkupaikka)
      .field("kohteet", &normalcar::kohteet)
      .field("kohde", &normalcar::kohde)
      .field("mopo", &normalcar::mopo)
      .field("ready2", &normalcar::ready2)
      .field("lastDistance", &normalcar::lastDistance)
      .op("restart", &normalcar::restart);
}

}  // namespace tg
