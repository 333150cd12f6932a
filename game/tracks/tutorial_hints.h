#pragma once
// The tutorial pieces: the trick-list menu, a hint that clears itself, an animated hint
// picture, and a hint shown only on the very first run.
#include "engine/content/reflect_fwd.h"

namespace tg {

// The trick-list menu: its object is the panel; "tricklist" holds the wheelie list (child 2)
// and the endo list (child 3).
class tutomenu : public Component {
 public:
  void avaamenu();
  void suljemenu();
  void naytawheelietemput();
  void naytaendotemput();
  static void reflect(TypeBuilder<tutomenu>& t);
};

// A hint that removes itself 12 seconds after it shows, or at once on tuhoo().
class tutotimer : public Component {
 public:
  static constexpr int kLife = 600;  // physics steps
  int mytimer = 0;
  void fixedUpdate() override;
  void tuhoo();
  static void reflect(TypeBuilder<tutotimer>& t);
};

// Three pictures shown in turn: 1 s, 1 s and 2 s.
class tutpicanim : public Component {
 public:
  Ref<Object> kuva1, kuva2, kuva3;
  int timeriaa = 0;
  void fixedUpdate() override;
  static void reflect(TypeBuilder<tutpicanim>& t);

 private:
  void show(const Ref<Object>& picture);
};

// Shows the hint under it (child 0) on the very first run only: "tuto3cc" remembers it.
class tutoanyt : public Component {
 public:
  void start() override;
  static void reflect(TypeBuilder<tutoanyt>& t);
};

}  // namespace tg
