/*
 * Works out which bicycle to ride from the save, using 0 for an index outside 0..6.
 */
#include "game/bicycle/bicycle_choice.h"

#include "engine/store/save_store.h"

namespace tg {

namespace {
bool isBicycle(int index) { return index >= 0 && index < kBicycles; }
}  // namespace

int pickedBicycle(const SaveStore& st) {
  if (st.hasKey(kBicycleKey)) {
    const int picked = st.getInt(kBicycleKey);
    // A bad stored pick gives 0 without trying "mopo".
    return isBicycle(picked) ? picked : 0;
  }
  const int mopo = st.getInt("mopo");
  return isBicycle(mopo) ? mopo : 0;
}

}  // namespace tg
