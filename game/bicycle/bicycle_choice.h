#pragma once
// The bicycle the player picked in the garage's rider panel. "mopo" is shared with the
// motorbikes: every start from the world window stores the garage's motorbike there, so the
// pick keeps its own key.
namespace tg {

class SaveStore;

inline constexpr const char* kBicycleKey = "bicycle";
inline constexpr int kBicycles = 7;  // the rider panel's list, "mopo0".."mopo6"

// The stored pick; a save from before the key rides a bicycle index left in "mopo", else the
// first bicycle.
int pickedBicycle(const SaveStore& st);

}  // namespace tg
