#pragma once
// The bicycle's sounds on "sound1" (pedalling, freewheel) and "sound2" (the sting).
#include "engine/audio/clip_ref.h"
#include "engine/content/reflect_fwd.h"

namespace tg {

class AudioSource;

class cyclesound : public Component {
 public:
  ClipRef polkee, vapaapoljenta, crashaa;

  void start() override;
  void soitapoljenta();
  void soitavapaa();
  void soitacrashaa();
  void stopall();
  AudioSource* source() const { return myaudio_; }
  static void reflect(TypeBuilder<cyclesound>& t);

 private:
  void playIfQuiet(const ClipRef& clip);
  AudioSource* myaudio_ = nullptr;
};

}  // namespace tg
