/*
 * Maps the stored world number to a ride: two keys together identify a stunt track, while
 * inclusive number ranges give stage paths such as "series/lava101".
 */
#include "game/tracks/stage_choice.h"

#include "engine/store/save_store.h"

namespace tg {

bool isStuntTrackRide(const SaveStore& st) {
  return st.getInt("maa") == kStuntTrackWorld && st.getInt(kStuntTrackKey) == 1;
}

std::string seriesStagePath(int maa) {
  if (maa >= 101 && maa <= 249) return "series/lava" + std::to_string(maa);
  if (maa >= 301 && maa <= 335) return "series/drift" + std::to_string(maa);
  if (maa == kLavaChallengeWorld) return "series/blockchallenge";
  return {};
}

}  // namespace tg
