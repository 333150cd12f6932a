#pragma once
#include <vector>

#include "engine/content/reflect_fwd.h"
#include "engine/core/ref.h"

namespace tg {

// The garage preview: a display copy "mopo33" of the bike "mopo" names, turning on the
// turntable "renderplace". Every garage panel works on that copy's card.
class rendercamera : public Component {
 public:
  int mopo = 0;
  std::vector<TemplateRef> mopos;  // garage template of each bike index
  std::vector<Ref<Object>> respawns;
  int coins = 0;
  Ref<Object> coinobject;
  int working = 1;

  void start() override;
  void activate();
  void disable();
  void deletee();
  // The browsing arrows: the neighbouring bike becomes "mopo" and the garage reloads.
  void previousbike();
  void nextbike();
  static void reflect(TypeBuilder<rendercamera>& t);

 private:
  Routine findparts();
  void stripRiding(Object& copy);
  void browse(int step);
};

// A second coin display: plain digits at once.
class garagee : public Component {
 public:
  void start() override;
  void deletee();
  static void reflect(TypeBuilder<garagee>& t);
};

// Mirrors the image of the raw image on "renderimage" into its own, every `refresh` seconds.
class RTtest : public Component {
 public:
  float refresh = 1;
  void start() override;
  static void reflect(TypeBuilder<RTtest>& t);

 private:
  void copy();
};

}  // namespace tg
