#pragma once
// Props the course sets off as the rider passes (their trigger operations are called by the
// course, e.g. a `laukaisin` volume): a breakable rack, a crane that drops its load, a tilting
// plate, launched animals and the pig and car releases.
#include "engine/content/reflect_fwd.h"

namespace tg {

class Rigidbody;

// Breaks 40 physics steps after `kaantyy`: children 1..4 fly off as planks; a rack named
// "...oilteline..." also throws its next two children sideways, any other leaves broken wood.
class hajoavateline : public Component {
 public:
  int liikkunut = 0;
  float mytimer = 0;
  int laskee = 0;
  TemplateRef brokenwood;

  static constexpr float kCountdown = 40;

  void fixedUpdate() override;
  void kaantyy() { laskee = 1; }
  void kaantyy2();
  static void reflect(TypeBuilder<hajoavateline>& t);
};

// Drops its load (child 1) and removes what held it (child 0), once.
class nosturi : public Component {
 public:
  int liikkunut = 0;
  void kaantyy();
  static void reflect(TypeBuilder<nosturi>& t);
};

// Tilts a degree per physics step about its own x axis, through 360, until `loppukulma`.
class ridiglaatta : public Component {
 public:
  int liikkunut = 0;
  int liikkuu = 0;
  float loppukulma = 10;

  void fixedUpdate() override;
  void kaantyy();
  static void reflect(TypeBuilder<ridiglaatta>& t);
};

// A launched animal: pushed along its own down axis by the motorbike's speed (a pig by a
// tenth), spun hard, falling from 0.2 s on and gone after 200 physics steps.
class launchedAnimal : public Component {
 public:
  void start() override;
  void fixedUpdate() override;

  static constexpr int kLife = 200;

 protected:
  virtual float pushShare() const = 0;
  virtual Vec3 spin() const = 0;

 private:
  int mytime_ = 0;
};

class kissarigidbody : public launchedAnimal {
 public:
  static void reflect(TypeBuilder<kissarigidbody>&) {}

 protected:
  float pushShare() const override { return 1; }
  Vec3 spin() const override { return {1110000, 1100000, 1100000}; }
};

class possurigidbody : public launchedAnimal {
 public:
  static void reflect(TypeBuilder<possurigidbody>&) {}

 protected:
  float pushShare() const override { return 0.1f; }
  Vec3 spin() const override { return {1110, 1100, 1100}; }
};

// Releases a copy of `pigsss` at "pigplace", named "pigs", once.
class sikalaan : public Component {
 public:
  int hitted = 0;
  TemplateRef pigsss;
  void hitnow();
  static void reflect(TypeBuilder<sikalaan>& t);
};

// Releases a copy of `autot` at "carplace", named "cars", once.
class tunneliin : public Component {
 public:
  int hitted = 0;
  TemplateRef autot;
  void hitnow();
  static void reflect(TypeBuilder<tunneliin>& t);
};

}  // namespace tg
