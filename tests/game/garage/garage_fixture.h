/*
 * Builds the content of a small garage as JSON strings and runs a real GameRuntime on it with an
 * in-memory store and fake services. The string helpers produce single objects, garageScene()
 * joins them into one scene, and the fixture's constructor puts that scene and six bike templates
 * into temporary content. A test then calls start(), optionally filling the store first, and
 * afterwards reads texts, buttons and bars through the lookup helpers. Until start() has run there
 * is no runtime, so every accessor depends on it. restart() loads the scene again but keeps the
 * store, which is how tests see what survives between visits.
 */
#pragma once
// A small garage scene: the preview with three bike cards, the bike card's texts and buttons,
// the purchase button, the sale panel, one upgrade row, the stat bars, the tuning sliders, the
// settings buttons and the music player. Enough to show each garage rule without the game's
// full content.
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace tg::testing {

// The object is named after the number and the component after the name: card("Motard", 2, 9000)
// gives an object "bike2" holding a rendertiedot named "Motard". The six stats are the same for
// each bike, so tests can expect 150, 50, 45, 40, 100 and 30 whichever card is shown. Strings are
// pasted in without escaping, so a quote or backslash in a name would break the JSON.
inline std::string card(const char* name, int mopo, int prize, int unlocked = 0) {
  return std::string(R"({"name": "bike)") + std::to_string(mopo) +
         R"(", "components": [{"type": "rendertiedot", "name": ")" + name + R"(", "mopo": )" +
         std::to_string(mopo) + R"(, "prize": )" + std::to_string(prize) + R"(, "unlocked": )" +
         std::to_string(unlocked) +
         R"(, "speed": 150, "acc": 50, "wheelie": 45, "endo": 40, "grip": 100, "braking": 30}]})";
}

// The value is pasted as it is, so it must already be valid inside a JSON string. Left out, it
// gives an empty text, which lets a test tell whether the game has filled it.
inline std::string textObject(const char* name, const char* value = "") {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Text", "text": ")" + value +
         R"("}]})";
}

inline std::string buttonObject(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Button"}]})";
}

inline std::string barObject(const char* name, float max = 400) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Slider", "maxValue": )" +
         std::to_string(max) + R"(}]})";
}

inline std::string garageScene() {
  // Each piece added before the raw block ends with its own comma, and the block starts with an
  // object, so the child list stays valid. A new piece needs its trailing comma too.
  std::string canvas = R"({"name": "Canvas", "children": [)" + textObject("coins") + "," +
                       textObject("globalname") + "," + textObject("nametext") + "," +
                       textObject("graphicstext") + ",";
  for (const char* b : {"gototestdrive2", "openhelmetmenu", "openpaintmenu", "openupgradesmenu", "openpartsmenu",
                        "dailyeventbutton", "freeridebutton"})
    canvas += buttonObject(b) + ",";
  for (const char* s : {"scalespeed", "scaleacc", "scalewheelie", "scaleendo", "scalegrip", "scaleturning",
                        "scalestability", "scalebraking"})
    canvas += barObject(s) + ",";
  // The shop and sale panels start at x 9990, and the purchase button at y -170. Tests recognise a
  // shown panel or button by its move to zero, so none of them may start there.
  canvas += R"(
    {"name": "wheelslider", "components": [{"type": "Slider", "minValue": 0.5, "maxValue": 2},
                                           {"type": "tuneslider"}]},
    {"name": "airslider", "components": [{"type": "Slider", "minValue": 0.5, "maxValue": 2}]},
    {"name": "selectglobalmopo", "position": [0, -170, 0], "components": [{"type": "selectglobalmopo"}],
     "children": [)" + textObject("selectglobalmopotext") + "," + textObject("selectglobalprize") + R"(]},
    {"name": "shopmenu", "position": [9990, 0, 0]},
    {"name": "sellmenu", "position": [9990, 0, 0], "components": [{"type": "sellmenu"}],
     "children": [)" + textObject("sellprizeinfo") + "," + buttonObject("sellnowbutton") + R"(]},
    {"name": "upgraderow", "components": [{"type": "buyupgrade", "isrpm": 0, "prize": 2000, "bikenumber": 2}],
     "children": [)" + textObject("price") + "," + textObject("name", "Engine") + "," + textObject("level") + R"(,
       {"name": "minus", "active": false, "components": [{"type": "Button"}, {"type": "minuslevel"}]}]},
    {"name": "graphicsbutton", "components": [{"type": "Button"}, {"type": "shadowsettings"}]},
    {"name": "soundbutton", "components": [{"type": "Button"}, {"type": "mutesound", "ismusic": 0}],
     "children": [)" + textObject("soundlabel", "Sound") + R"(]},
    {"name": "musicbutton", "components": [{"type": "Button"}, {"type": "mutesound", "ismusic": 1}],
     "children": [)" + textObject("musiclabel", "Music") + R"(]}
  ]})";
  // Names here are part of the contract: coinobject finds the balance text by the path
  // "Canvas/coins", and the six mopos entries must match the template names written by the
  // fixture's constructor.
  return R"({"objects": [
    {"name": "musat", "components": [
      {"type": "AudioSource", "clip": "music1", "loop": true, "playOnAwake": false},
      {"type": "musat", "musa1": "music1", "musa2": "music2", "musa3": "music3", "musa4": "music4"}]},
    {"name": "Main Camera", "components": [{"type": "Camera", "farClip": 1000}]},
    {"name": "Directional Light", "components": [{"type": "Light", "shadows": 0, "shadowResolution": 3}]},
    {"name": "renderplace", "position": [1, 2, 3], "components": [
      {"type": "rendercamera", "mopos": ["bikes/bike0", "bikes/bike1", "bikes/bike2", "bikes/bike3",
                                         "bikes/bike4", "bikes/bike5"], "coinobject": "Canvas/coins"}]},
    )" + canvas + R"(,
    {"name": "iapcamera2", "children": [{"name": "iapfx", "active": false}]},
    {"name": "coinefektiparent", "components": [{"type": "cointimer"}],
     "children": [{"name": "coinfx", "active": false}]},
    {"name": "savepaintbutton", "components": [{"type": "sliderpaintchange"}]}
  ]})";
}

// The content is declared before the runtime, so on destruction the runtime goes first, while the
// content it was started on still exists.
class GarageFixture {
 public:
  TempContent content;
  std::unique_ptr<GameRuntime> game;

  GarageFixture() {
    // Only bike 0 is unlocked by its card. The others count as owned only once the store has an
    // "unlocked" key for them, such as "unlocked3".
    content.templ("bikes/bike0", card("Scooter", 0, 500, 1));
    content.templ("bikes/bike1", card("Racer", 1, 5000));
    content.templ("bikes/bike2", card("Motard", 2, 9000));
    content.templ("bikes/bike3", card("Thunder", 3, 20000));
    content.templ("bikes/bike4", card("Quad", 4, 26000));
    content.templ("bikes/bike5", card("Fighter", 5, 34000));
    content.scene("0", garageScene());
  }

  // Starts the garage on a store prepared by `prepare` (empty when none) and runs the start.
  template <class F>
  void start(F&& prepare) {
    auto store = SaveStore::inMemory();
    // The store is filled before the runtime exists, so the garage's start code already sees these
    // values. After the move below it is reached through store().
    prepare(*store);
    // A second start() in one test replaces the runtime and its store, so references taken from
    // the earlier one must not be used again.
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({0, {}});
    // One frame runs after loading, so a test that measures per-frame motion has to count it.
    game->frames(1);
  }
  void start() {
    start([](SaveStore&) {});
  }
  // Starts the same scene again on the same store, as a return to the garage does.
  void restart() {
    game->engine().loadNow({0, {}});
    game->frames(1);
  }

  Scene& scene() { return game->scene(); }
  SaveStore& store() { return game->store(); }
  Object* find(const char* name) { return scene().find(name); }
  template <class T>
  T& on(const char* name) {
    // Inactive objects are searched too, because some start hidden, such as "minus" and "coinfx".
    // find() above does not promise that.
    Object* o = scene().findIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    T* c = o ? o->get<T>() : nullptr;
    // EXPECT_NE only records a failure and goes on, so the throw is what ends the test before a
    // null component is dereferenced.
    if (!c) throw std::runtime_error(std::string("no such component on ") + name);
    return *c;
  }
  std::string text(const char* name) { return on<Text>(name).text; }
  bool interactable(const char* name) { return on<Button>(name).interactable; }
  float bar(const char* name) { return on<Slider>(name).value(); }
  // The comparison is exact: the menu counts as shown only at zero itself, not merely away from
  // its parking place.
  bool shopShown() { return find("shopmenu")->localPosition() == Vec3{0, 0, 0}; }
};

}  // namespace tg::testing
