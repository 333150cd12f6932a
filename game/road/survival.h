#pragma once
// Survival: cars are sent across the road ahead of the rider in growing waves; the longest
// time on the bike is the record.
#include "engine/content/reflect_fwd.h"

namespace tg {

class Rigidbody;
class Text;

class survival : public Component {
 public:
  float mytimer = 0;
  float ennatys = 0;
  Ref<Text> laptime;
  TemplateRef tyhmaauto1, tyhmaauto2, tyhmaauto3, tyhmaauto4;
  int randomm = 0;
  int autotjonos = 0;
  float autolaskuri = 0;
  int moneskoauto = 0;
  int noww = 0;
  int over = 0;  // 1 once the ride has ended: the clock stops and no more cars leave
  float introtime = 5;  // s the task panel shows at the start

  void start() override;
  void fixedUpdate() override;
  void update() override;
  void teeauto();
  void kuolee();
  void hajoo();
  static void reflect(TypeBuilder<survival>& t);

 private:
  const TemplateRef& templateFor(int n) const;
};

// Keeps its object beside the rider: at the rider's x plus `ahead`, its own y and z.
class followmopo : public Component {
 public:
  float ahead = 0;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<followmopo>& t);
};

// A car sent at the rider: it drives along its own forward axis on the ground. Hitting the
// motorbike makes the rider fall; once across the road, left behind or out of time it is
// wrecked, which tells the survival on "survival" (`hajoo`) and removes it.
class tyhmaauto : public Component {
 public:
  float speed = 7;       // m/s
  float across = 16;     // m past the rider's line at which it is through
  float behind = 25;     // m behind the rider at which it is left behind
  float lifetime = 12;   // s after which it is wrecked wherever it is
  int wrecked = 0;

  void start() override;
  void fixedUpdate() override;
  void onCollisionEnter(const Collision& c) override;
  void wreck();
  static void reflect(TypeBuilder<tyhmaauto>& t);

 private:
  Ref<Rigidbody> body_;
  float age_ = 0;
  float startSide_ = 0;  // which side of the rider's line it left from (+1 or -1)
};

}  // namespace tg
