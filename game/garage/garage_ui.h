#pragma once
// What the garage panels share beyond the named-widget helpers: panel places, the coin display,
// the purchase sounds and the shop.
#include "engine/content/by_name.h"
#include "engine/core/math.h"
#include "engine/ui/named_widgets.h"

namespace tg {

class Scene;

// Panels are moved, never created: these are the places they go.
inline constexpr Vec3 kShown{0, 0, 0};
inline constexpr Vec3 kHiddenSide{9990, 150, 0};
inline constexpr Vec3 kHiddenWindow{9990, 0, 0};

namespace garage {

// The balance on the garage's coin display, with grouped digits.
void showCoins(Scene& s, int coins);
// The purchase and lowering sounds of "sound1".
void playBuySound(Scene& s);
void playLowerSound(Scene& s);
void playSpraySound(Scene& s);
void playButtonSound(Scene& s);
// Shows the shop panel: what a purchase does when the coins run short.
void openShop(Scene& s);

}  // namespace garage
}  // namespace tg
