/*
 * Builds the JSON report of a run from the live context. buildDump reads the clock, scene and
 * sound state itself, leaves saved values to storeJson and hands each watch target to watchJson.
 * The scene, store and audio device may each be absent, which gives a missing key, an empty object
 * or an empty array instead of an error.
 */
#include "app/runner/dump.h"

#include <variant>

#include "engine/audio/audio_device.h"
#include "engine/content/binding.h"
#include "engine/content/codec.h"
#include "engine/content/registry.h"
#include "engine/store/save_store.h"

namespace tg {

nlohmann::json storeJson(const SaveStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (const StoreEntry& e : store.entries()) {
    nlohmann::json v;
    // v starts as null, so an entry holding none of these three types would be reported as null.
    if (auto* i = std::get_if<int32_t>(&e.value)) v = {{"kind", "int"}, {"value", *i}};
    else if (auto* f = std::get_if<float>(&e.value)) v = {{"kind", "float"}, {"value", *f}};
    else if (auto* s = std::get_if<std::string>(&e.value)) v = {{"kind", "string"}, {"value", *s}};
    out[e.key] = std::move(v);
  }
  return out;
}

nlohmann::json watchJson(Context& ctx, const WatchTarget& w) {
  Object* o = ctx.scene ? ctx.scene->findIncludingInactive(w.object) : nullptr;
  nlohmann::json out = {{"present", o != nullptr}};
  // With no scene loaded or no such object the result is just {"present": false}.
  if (!o) return out;
  out["active"] = o->activeInHierarchy();
  out["activeSelf"] = o->activeSelf();
  out["position"] = Codec<Vec3>::write(o->position());
  out["localPosition"] = Codec<Vec3>::write(o->localPosition());
  out["eulerAngles"] = Codec<Vec3>::write(o->eulerAngles());
  if (!w.component.empty()) {
    // A component the object lacks gives "component": false and leaves out "enabled" and "fields".
    Component* c = componentByTypeName(*o, w.component, ctx.registry());
    out["component"] = c != nullptr;
    if (c) {
      out["enabled"] = c->enabled();
      out["fields"] = ctx.registry().of(*c)->writeFields(*c);
    }
  }
  return out;
}

nlohmann::json buildDump(Context& ctx, const std::vector<WatchTarget>& watches) {
  nlohmann::json out;
  if (ctx.scene) {
    const SceneId& id = ctx.scene->id();
    // An unnamed scene is reported by number: index 3 with an empty name gives 3, a named one
    // gives its name.
    out["scene"] = id.name.empty() ? nlohmann::json(id.index) : nlohmann::json(id.name);
  }
  out["frames"] = ctx.time.frameCount;
  out["seconds"] = ctx.time.unscaledTime;
  out["timeScale"] = ctx.time.timeScale;
  out["store"] = ctx.hasStore() ? storeJson(ctx.store()) : nlohmann::json::object();
  nlohmann::json watched = nlohmann::json::object();
  // The target's text is the key, so the same target given twice yields one entry, while "Bike"
  // and "Bike:Motor" stay separate.
  for (const WatchTarget& w : watches) watched[w.text()] = watchJson(ctx, w);
  out["watch"] = std::move(watched);
  nlohmann::json sounds = nlohmann::json::array();
  if (ctx.audio)
    for (const VoiceInfo& v : ctx.audio->voices())
      sounds.push_back({{"clip", v.clip}, {"oneShot", v.oneShot}, {"loop", v.loop},
                        {"volume", v.volume}, {"pitch", v.pitch}});
  out["audio"] = std::move(sounds);
  return out;
}

}  // namespace tg
