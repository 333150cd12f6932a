#include "game/garage/garage_ui.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "game/riding/sound_effects.h"

namespace tg::garage {

void setText(Object* o, const std::string& value) {
  if (!o) return;
  if (auto* t = o->get<Text>()) t->text = value;
}

void setText(Scene& s, std::string_view name, const std::string& value) { setText(s.find(name), value); }

std::string textOf(Scene& s, std::string_view name) {
  Object* o = s.find(name);
  auto* t = o ? o->get<Text>() : nullptr;
  return t ? t->text : std::string();
}

void setInteractable(Scene& s, std::string_view name, bool on) {
  if (Object* o = s.find(name))
    if (auto* b = o->get<Button>()) b->interactable = on;
}

void moveLocal(Scene& s, std::string_view name, Vec3 local) {
  if (Object* o = s.find(name)) o->setLocalPosition(local);
}

void moveWorld(Scene& s, std::string_view name, Vec3 world) {
  if (Object* o = s.find(name)) o->setPosition(world);
}

void showCoins(Scene& s, int coins) { setText(s, "coins", groupedNumber(coins)); }

void setSlider(Scene& s, std::string_view name, float value) {
  if (Object* o = s.find(name))
    if (auto* sl = o->get<Slider>()) sl->setValueWithoutNotify(value);
}

float sliderValue(Scene& s, std::string_view name) {
  Object* o = s.find(name);
  auto* sl = o ? o->get<Slider>() : nullptr;
  return sl ? sl->value() : 0.0f;
}

namespace {
sound1* sounds(Scene& s) {
  Object* o = s.find("sound1");
  return o ? o->get<sound1>() : nullptr;
}
}  // namespace

void playBuySound(Scene& s) {
  if (auto* snd = sounds(s)) snd->soitaosto();
}

void playLowerSound(Scene& s) {
  if (auto* snd = sounds(s)) snd->soitaalennus();
}

void sendMessage(Object* o, std::string_view op) {
  if (!o) return;
  const TypeRegistry* reg = o->scene().ctx().registry;
  if (!reg) return;
  std::vector<Component*> all;
  for (auto& c : o->components()) all.push_back(c.get());
  for (Component* c : all)
    if (const TypeInfo* t = reg->of(*c); t && t->op(op)) reg->call(*c, op);
}

void openShop(Scene& s) { moveLocal(s, "shopmenu", kShown); }

}  // namespace tg::garage
