#pragma once
// Internal to the physics module: turns the touching pairs of each step into enter, stay and
// exit callbacks, in the order of the colliders' ids so runs repeat exactly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/contact.h"
#include "engine/core/object.h"

namespace tg::physics_detail {

// One side of a touching pair at collection time.
struct ContactSide {
  uint64_t id = 0;                // collider id
  Component* collider = nullptr;  // the collider component
  Object* body = nullptr;         // object of its body, if any
  Vec3 velocity;                  // body velocity before the step
};

class ContactTracker {
 public:
  void begin() { raw_.clear(); }
  // normal points from side 1 towards side 0; distance is negative when they overlap.
  void add(const ContactSide& s0, const ContactSide& s1, bool trigger, Vec3 point, Vec3 normal,
           float distance);
  // Sorts out this step's pairs and calls the components of both sides.
  void deliver();
  size_t touchingCount() const { return prev_.size(); }

 private:
  struct Raw {
    ContactSide a, b;  // a.id < b.id
    bool trigger;
    ContactPoint point;  // normal from b towards a
  };
  struct Side {
    Ref<Component> collider;
    Ref<Object> object;
    Ref<Object> body;
    std::string tag;
    Vec3 velocity;
  };
  struct Pair {
    uint64_t a = 0, b = 0;
    bool trigger = false;
    Side sa, sb;
    std::vector<ContactPoint> points;
  };
  enum class Kind { Enter, Stay, Exit };

  static Side makeSide(const ContactSide& s);
  const Pair* findPrev(uint64_t a, uint64_t b) const;
  void buildPairs();
  void send(const Pair& p, Kind kind) const;
  static void sendSide(const Side& self, const Side& other, const Pair& p, bool flip, Kind kind);

  std::vector<Raw> raw_;
  std::vector<Pair> prev_, cur_;
};

// Calls a hook on every live, enabled component of an object (components added meanwhile wait).
template <class F>
void forEachReceiver(Object* o, F&& f) {
  if (!o || o->destroyPending() || !o->activeInHierarchy()) return;
  size_t n = o->components().size();
  for (size_t i = 0; i < n && i < o->components().size(); ++i) {
    Component* c = o->components()[i].get();
    if (c->isActiveAndEnabled()) f(*c);
    if (o->destroyPending() || !o->activeInHierarchy()) return;
  }
}

}  // namespace tg::physics_detail
