#pragma once
// The scene's shared effects player and the small sound and light effect components.
#include "engine/audio/audio_source.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

// One-shot sounds for the whole ride, on the object "sound1".
class sound1 : public Component {
 public:
  ClipRef record, record2, record3, record4, blowoff, rengasalas, moottoriminus, cash,
      licenceplate, licenceplate2, explosion, tail, puu, spray, buttonpush, kissa1, kissa2,
      possu1, possu2;

  void soitaennatys();
  void soitapauke();
  void soitapaukku();
  void soitarengas();
  void soitatail();
  void lopetatail();
  void soitalicence();
  void soitalicence2();
  void soitablowoff();
  void soitaalennus();
  void soitaosto();
  void soitapuu();
  void soitaspray();
  void soitabuttonpush();
  void soitakissa();
  void soitapossu();
  void soitakumenpoltto();
  void lopetakumenpoltto();
  Routine idlesounds();
  static void reflect(TypeBuilder<sound1>& t);

 private:
  AudioSource* source() const { return object().get<AudioSource>(); }
  void reset();
  void playClip(const ClipRef& c);
};

// The turbo bike's whistle on "sound4": builds while the throttle is held, blows off on release.
class turbosound : public Component {
 public:
  int toimii = 0;
  float pitch = 0.5f, volume = 0.2f;
  Ref<Object> kaasupolin, sound3;
  int laskuri = 0;
  int ready = 0;

  void start() override;
  void fixedUpdate() override;
  void toimiinyt2();
  void resettt();
  static void reflect(TypeBuilder<turbosound>& t);

 private:
  Routine findBike();
};

// Blinks its object's mesh renderer: on and off for 21 physics steps each.
class flarekoodi : public Component {
 public:
  float mytime = 0;
  float paalla = 0;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<flarekoodi>& t);
};

class sound5 : public Component {
 public:
  ClipRef fire;
  void soitafire();
  static void reflect(TypeBuilder<sound5>& t);
};

}  // namespace tg
