/*
 * Collects raw contact points during a step, groups them into one pair per two colliders and
 * compares the result with the pairs of the previous step. Both lists are kept sorted by the two
 * collider ids, which lets one linear walk decide what began, continued or ended. For each step
 * call begin(), then add() for every contact, then deliver(), which sends the callbacks and makes
 * the current pairs the previous ones.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>

namespace tg::physics_detail {

namespace {

// A pair starts touching a little before the surfaces meet and stays until they are clearly
// apart, so a resting contact does not flicker between exit and enter.
constexpr float kContactEnter = 0.005f;
constexpr float kContactKeep = 0.02f;
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerKeep = 0.002f;

// Orders pairs by the first id and then the second. Sorting, searching and the walk in deliver()
// must all use this same order.
bool keyLess(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) {
  return a0 != a1 ? a0 < a1 : b0 < b1;
}

}  // namespace

void ContactTracker::add(const ContactSide& s0, const ContactSide& s1, bool trigger, Vec3 point,
                         Vec3 normal, float distance) {
  // A collider cannot touch itself. Otherwise the smaller id goes first, so a pair reported either
  // way round gets the same key, and the normal is turned along with the swap.
  if (s0.id == s1.id) return;
  if (s0.id < s1.id)
    raw_.push_back({s0, s1, trigger, {point, normal, distance}});
  else
    raw_.push_back({s1, s0, trigger, {point, -normal, distance}});
}

ContactTracker::Side ContactTracker::makeSide(const ContactSide& s) {
  Side out;
  out.collider = refTo(s.collider);
  out.object = refTo(&s.collider->object());
  out.body = refTo(s.body);
  // The tag is copied as text, so an exit can still report it when the object is gone.
  out.tag = s.collider->object().tag();
  out.velocity = s.velocity;
  return out;
}

const ContactTracker::Pair* ContactTracker::findPrev(uint64_t a, uint64_t b) const {
  // The binary search relies on prev_ being sorted, which holds because buildPairs() appends pairs
  // in key order.
  auto it = std::lower_bound(prev_.begin(), prev_.end(), std::make_pair(a, b),
                             [](const Pair& p, const std::pair<uint64_t, uint64_t>& k) {
                               return keyLess(p.a, p.b, k.first, k.second);
                             });
  if (it != prev_.end() && it->a == a && it->b == b) return &*it;
  return nullptr;
}

void ContactTracker::buildPairs() {
  // Stable, so the points of one pair keep the order in which they were added.
  std::stable_sort(raw_.begin(), raw_.end(), [](const Raw& x, const Raw& y) {
    return keyLess(x.a.id, x.b.id, y.a.id, y.b.id);
  });
  cur_.clear();
  for (size_t i = 0; i < raw_.size();) {
    size_t j = i;
    float minDist = raw_[i].point.separation;
    bool trigger = false;
    while (j < raw_.size() && raw_[j].a.id == raw_[i].a.id && raw_[j].b.id == raw_[i].b.id) {
      minDist = std::min(minDist, raw_[j].point.separation);
      // One trigger contact makes the whole pair a trigger pair, which then carries no contact
      // points.
      trigger = trigger || raw_[j].trigger;
      ++j;
    }
    const Raw& first = raw_[i];
    const Pair* before = findPrev(first.a.id, first.b.id);
    // The deepest point decides, and a known pair gets the wider limit. A solid gap of 0.01 is too
    // far to begin a contact (0.005) but near enough to keep one (0.02).
    float limit =
        trigger ? (before ? kTriggerKeep : kTriggerEnter) : (before ? kContactKeep : kContactEnter);
    if (minDist <= limit) {
      Pair p;
      p.a = first.a.id;
      p.b = first.b.id;
      p.trigger = trigger;
      if (before) {
        // Keep the references made when the pair began; only velocities change.
        p.sa = before->sa;
        p.sb = before->sb;
        p.sa.velocity = first.a.velocity;
        p.sb.velocity = first.b.velocity;
      } else {
        p.sa = makeSide(first.a);
        p.sb = makeSide(first.b);
      }
      if (!trigger) {
        p.points.reserve(j - i);
        for (size_t k = i; k < j; ++k) p.points.push_back(raw_[k].point);
      }
      cur_.push_back(std::move(p));
    }
    i = j;
  }
}

void ContactTracker::deliver() {
  buildPairs();
  // Walk both sorted lists together: new pairs enter, kept ones stay, missing ones exit.
  std::vector<std::pair<const Pair*, Kind>> events;
  events.reserve(cur_.size() + prev_.size());
  size_t i = 0, j = 0;
  while (i < cur_.size() || j < prev_.size()) {
    // With current pairs (1,2), (1,4) and previous pairs (1,2), (1,3), the walk gives stay for
    // (1,2), exit for (1,3) and enter for (1,4).
    if (j == prev_.size() ||
        (i < cur_.size() && keyLess(cur_[i].a, cur_[i].b, prev_[j].a, prev_[j].b))) {
      events.push_back({&cur_[i++], Kind::Enter});
    } else if (i == cur_.size() || keyLess(prev_[j].a, prev_[j].b, cur_[i].a, cur_[i].b)) {
      events.push_back({&prev_[j++], Kind::Exit});
    } else {
      events.push_back({&cur_[i++], Kind::Stay});
      ++j;
    }
  }
  // Callbacks may add and remove physics components; the lists stay untouched until the next
  // step, so the pointers above remain valid.
  for (auto& [pair, kind] : events) send(*pair, kind);
  // Replaced only after all callbacks, so touchingCount() called from one of them still gives the
  // previous step's count.
  prev_ = std::move(cur_);
  cur_.clear();
}

void ContactTracker::send(const Pair& p, Kind kind) const {
  sendSide(p.sa, p.sb, p, false, kind);
  sendSide(p.sb, p.sa, p, true, kind);
}

void ContactTracker::sendSide(const Side& self, const Side& other, const Pair& p, bool flip,
                              Kind kind) {
  Object* own = self.object.get();
  Object* body = self.body.get();
  // Either object may have been destroyed since the pair began, even by an earlier callback of
  // this step. A side with one of them left still gets its call.
  if (!own && !body) return;
  if (p.trigger) {
    TriggerHit hit{other.object, other.collider, other.tag};
    auto call = [&](Component& c) {
      if (kind == Kind::Enter)
        c.onTriggerEnter(hit);
      else if (kind == Kind::Stay)
        c.onTriggerStay(hit);
      else
        c.onTriggerExit(hit);
    };
    forEachReceiver(own, call);
    // A collider on the body's own object must not be told twice.
    if (body != own) forEachReceiver(body, call);
    return;
  }
  Collision col;
  col.other = other.object;
  col.otherCollider = other.collider;
  col.otherBody = other.body;
  col.otherTag = other.tag;
  col.relativeVelocity = other.velocity - self.velocity;
  // An exit carries no points, and its velocities are those stored when the pair last touched.
  if (kind != Kind::Exit) {
    col.contacts = p.points;
    // Stored normals point towards the first side. Turning them for the second makes each receiver
    // see normals pointing towards itself.
    if (flip)
      for (ContactPoint& cp : col.contacts) cp.normal = -cp.normal;
  }
  auto call = [&](Component& c) {
    if (kind == Kind::Enter)
      c.onCollisionEnter(col);
    else if (kind == Kind::Stay)
      c.onCollisionStay(col);
    else
      c.onCollisionExit(col);
  };
  forEachReceiver(own, call);
  if (body != own) forEachReceiver(body, call);
}

}  // namespace tg::physics_detail
