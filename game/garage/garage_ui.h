#pragma once
// Small scene helpers the garage panels share: texts, buttons and panels found by name.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace tg {

class Scene;
class Object;

// Panels are moved, never created: these are the places they go.
inline constexpr Vec3 kShown{0, 0, 0};
inline constexpr Vec3 kHiddenSide{9990, 150, 0};
inline constexpr Vec3 kHiddenWindow{9990, 0, 0};

namespace garage {

// Sets the Text of the named object (or of the object itself); a missing one is skipped.
void setText(Scene& s, std::string_view name, const std::string& value);
void setText(Object* o, const std::string& value);
std::string textOf(Scene& s, std::string_view name);
void setInteractable(Scene& s, std::string_view name, bool on);
void moveLocal(Scene& s, std::string_view name, Vec3 local);
void moveWorld(Scene& s, std::string_view name, Vec3 world);
// The balance on the garage's coin display, with grouped digits.
void showCoins(Scene& s, int coins);
// Sets a slider by name without firing its bindings.
void setSlider(Scene& s, std::string_view name, float value);
float sliderValue(Scene& s, std::string_view name);
// The purchase and lowering sounds of "sound1".
void playBuySound(Scene& s);
void playLowerSound(Scene& s);
// Calls the operation of that name on every component of the object that has one.
void sendMessage(Object* o, std::string_view op);
// Shows the shop panel: what a purchase does when the coins run short.
void openShop(Scene& s);

}  // namespace garage
}  // namespace tg
