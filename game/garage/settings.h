#pragma once
#include <string>

#include "engine/audio/clip_ref.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

// Graphics level: 0 low (no shadows, near far plane), 1 high.
class shadowsettings : public Component {
 public:
  int shadowison = 1;
  int empty = 0, ok = 0, ismails = 0;  // kept for the panel layout, read by nothing

  void start() override;
  void change();
  Routine findparts();
  // Applies a level to the light, the camera and the label; other values change nothing.
  void apply(int level);
  static void reflect(TypeBuilder<shadowsettings>& t);
};

// A mute button: sound (listener volume) or music (the player "musat").
class mutesound : public Component {
 public:
  int muteison = 0;
  int ismusic = 0;

  void start() override;
  void changevoice();
  static void reflect(TypeBuilder<mutesound>& t);

 private:
  void label(const std::string& text);
  void setMusic(bool playing);
  Routine muteMusicAfterStart();
};

// The music player: a different track on each scene start.
class musat : public Component {
 public:
  ClipRef musa1, musa2, musa3, musa4;
  int musanumero = 1;
  int onkomutetettu = 0;

  void start() override;
  const ClipRef& clipFor(int track) const;
  static void reflect(TypeBuilder<musat>& t);
};

class leveltoggle : public Component {
 public:
  int selectedlevel = 0;
  void start() override;
  void setlevel(int levua);
  static void reflect(TypeBuilder<leveltoggle>& t);
};

}  // namespace tg
