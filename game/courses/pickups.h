#pragma once
// Pickups the bicycle runs into (coins, nitro, god mode: the bicycle applies the effect) and
// the hidden items remembered across runs.
#include "engine/audio/clip_ref.h"
#include "engine/content/reflect_fwd.h"
#include "engine/core/math.h"

namespace tg {

class item : public Component {
 public:
  int type = 0;  // 0 coins, 1 nitro, 2 god mode
  ClipRef coinsound2, coinsound3;
  int liikkuu = 0;  // 0 still; 1..3 flying off; 5, 6 fading (5: collectable after 0.2 s)
  Vec3 scaleChange;
  float timeria = 1;

  static constexpr double kLife = 30;
  static constexpr double kAfterTouch = 1;
  static constexpr double kThrownGrace = 0.2;

  void start() override;
  void fixedUpdate() override;
  void touchnow();
  bool touched() const { return touched_; }
  static void reflect(TypeBuilder<item>& t);

 private:
  void removeSelf();
  void setColliders(bool on);
  void fade();
  bool touched_ = false;
  bool ownMaterials_ = false;
};

class hiddenitem : public Component {
 public:
  int itemnumber = 0;
  int howmanyfound = 0;
  float distance = 0;
  int pyorii = 0;  // 1 = spinning
  Ref<Object> mopo;

  static constexpr float kSpinNear = 800;

  void start() override;
  void fixedUpdate() override;
  void koskee();
  void checkifgo();
  static void reflect(TypeBuilder<hiddenitem>& t);

 private:
  bool found_ = false;
};

}  // namespace tg
