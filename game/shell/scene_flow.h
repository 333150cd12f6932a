#pragma once
// The riding scenes' end-of-ride and refill menus, and the first test drive: the actions that
// move the player between scenes through the saved "mopo" and "maa".
#include <optional>
#include <string>

#include "engine/content/reflect_fwd.h"
#include "engine/core/routine.h"

namespace tg {

// The riding scene that belongs to a world number, or -1 where a restart stays put.
int ridingSceneFor(int maa);

// The bike on show in the garage preview ("renderplace"), which the start actions ride;
// empty outside the garage.
std::optional<int> previewBike(Scene& s);

// A garage button's start of a ride: world `maa` on the bike on show, in riding scene `scene`.
void rideFromGarage(Scene& s, int maa, int scene);
void rideFromGarage(Scene& s, int maa, const std::string& sceneName);

// On the buttons of the end-of-ride panel.
class gamemenu : public Component {
 public:
  int gears = 0;  // the gearbox choice this button stands for
  int isnewplayer = 0;  // 1 on the first test drive's panel

  void changegears();
  void togaragee();
  void lobbystapois() {}
  static void reflect(TypeBuilder<gamemenu>& t);
};

// On the object "restart": restarts, the way back, the ride count and its refill.
class restart : public Component {
 public:
  int howmany = 0;
  int maxnumber = 10;
  Vec3 gasposition;
  int isoldnow = 0;

  void restart2();
  void togaragee();
  Routine poisnyt();
  void showmenu();
  void closemenua();
  void plusone();
  void minusone();
  void fill5();
  void isold();
  void removeall();
  static void reflect(TypeBuilder<restart>& t);
};

class newplayertestdrive : public Component {
 public:
  void starttestdrive();
  static void reflect(TypeBuilder<newplayertestdrive>& t);
};

class startracenoww : public Component {
 public:
  static void reflect(TypeBuilder<startracenoww>&) {}
};

}  // namespace tg
