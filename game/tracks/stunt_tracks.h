#pragma once
// The riding scene's stage builders for the series: the stunt-track loader, the endless
// challenge block builder and the start box.
#include <array>
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/render/material.h"

namespace tg {

class Text;

// Loads stunt-track layout "haasterata" + (h mod 25) for the stored level h (0..99); each later
// pass of 25 levels turns more of the track into lava.
class haasterataa : public Component {
 public:
  int haasterata = 0;
  MaterialRef lavamaterial;
  std::vector<Ref<Object>> respawns;

  static constexpr int kLayouts = 25;
  static constexpr int kLastLevel = 99;

  void start() override;
  static void reflect(TypeBuilder<haasterataa>& t);

 private:
  void makeLava(Object& o) const;
};

// Places challenge blocks end to end; each block's child "uudenpaikkaa" marks where the next
// one attaches. In lava mode every other block is the straight one.
class challenge : public Component {
 public:
  // The ten block templates; palikka1 is the straight block.
  TemplateRef palikka1, palikka2, palikka3, palikka4, palikka5, palikka6, palikka7, palikka8,
      palikka9, palikka10;
  int howmany = 0;
  int record = 0;
  int suora = 1;
  int islava = 0;
  int maa = 0;
  int istraffic = 0;
  Ref<Text> textt;

  void start() override;
  void teepalikka();
  static void reflect(TypeBuilder<challenge>& t);

 private:
  const TemplateRef& blockTemplate();
  const char* recordKey() const { return maa == 0 ? "challengerecord" : "lavachallengerecord"; }
};

// Under a stunt track: a bike that fell off (below `below`) is put back at "spawnplace". The
// ground's "nollaus" tag does this only for a frame that touches it, and a bicycle lands on its
// wheels.
class fallcatch : public Component {
 public:
  float below = -3;
  int catches = 0;

  void fixedUpdate() override;
  static void reflect(TypeBuilder<fallcatch>& t);
};

// The start box of the bicycle worlds: variant by the stored world number, with its sky.
class alkuboksi : public Component {
 public:
  MaterialRef sky1, sky2;
  int ishard = 0;

  void start() override;
  static void reflect(TypeBuilder<alkuboksi>& t);
};

}  // namespace tg
