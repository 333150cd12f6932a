/*
 * Builds a riding scene out of JSON text and runs the game on it. Small helpers return fragments
 * for the road, sliders, pedals and trick buttons, and ridingScene() joins them into one scene.
 * RidingFixture writes that scene and the templates it needs to temporary content, then start()
 * seeds a save store, creates the runtime and loads the scene. Content must therefore be changed
 * before start(), and stored values belong in its seed function. Commas are placed by hand, so a
 * helper's result fits only where its separators match.
 */
#pragma once
// A small riding scene and bike template that show the controller, rider and sound rules
// without the full game content.
#include <memory>
#include <string>

#include "../../support/temp_content.h"
#include "app/runner/game_runtime.h"

namespace tg::testing {

// Component fields refer to parts by path, such as "MainBody/MainBody2/AxleFront", so renaming or
// moving a part means changing those paths too. Several bone names begin with a space, and tests
// look them up that way: " Head" is the bone, "Head" its first child. The order of that bone's
// children matters as well, because helmet shapes are found by index. The pelvis starts kinematic
// and without gravity, so the rider stays in place until a fall.
inline const char* kTestBike = R"({"name": "testbike", "components": [
  {"type": "Rigidbody", "mass": 3000},
  {"type": "BoxCollider", "size": [0.4, 0.4, 1.4], "center": [0, 0.8, 0]},
  {"type": "BikeControl", "omastiffness": 1.4,
   "bikeSetting": {"MainBody": "MainBody", "MainBody2": "MainBody/MainBody2",
                   "bikeSteer": "MainBody/MainBody2/bikeSteer"},
   "bikeWheels": {"wheels": {"wheelFront": "MainBody/MainBody2/AxleFront/WheelFront",
                             "wheelBack": "MainBody/MainBody2/AxleBack/WheelBack",
                             "AxleFront": "MainBody/MainBody2/AxleFront",
                             "AxleBack": "MainBody/MainBody2/AxleBack"},
                  "setting": {"Radius": 0.32, "Weight": 1000, "Distance": 0.2}},
   "bikeSounds": {"IdleEngine": "Idle", "LowEngine": "Low", "HighEngine": "High", "switchGear": "Gear"}}],
 "children": [
  {"name": "Effects", "children": [{"name": "tuli", "children": [
    {"name": "flame", "active": false, "components": [{"type": "ParticleEmitter", "playOnAwake": false}]}]}]},
  {"name": "MainBody", "children": [{"name": "MainBody2", "children": [
    {"name": "bikeSteer", "position": [0, 0.8, 0.6], "rotation": [-24, 0, 0], "children": [
      {"name": "Lefthandle", "position": [-0.3, 0.3, 0]}, {"name": "Righthandle", "position": [0.3, 0.3, 0]}]},
    {"name": "AxleFront", "position": [0, 0.32, 0.7], "children": [{"name": "WheelFront"}]},
    {"name": "AxleBack", "position": [0, 0.32, -0.7], "children": [{"name": "WheelBack"}]},
    {"name": "Leftfootpeg", "position": [-0.2, 0.4, 0]}, {"name": "Rightfootpeg", "position": [0.2, 0.4, 0]},
    {"name": "Leftfootback", "position": [-0.2, 0.6, -0.5]}, {"name": "Rightfootback", "position": [0.2, 0.6, -0.5]},
    {"name": "backseatgizmo", "position": [0, 0.8, -0.5]}]}]},
  {"name": "Player", "position": [0, 0.9, -0.1], "components": [
    {"type": "Animator"},
    {"type": "BikeAnimation", "myBike": ".", "player": "Player", "crashSound": "CrashSound",
     "IKPoints": {"leftFoot": "MainBody/MainBody2/Leftfootpeg", "rightFoot": "MainBody/MainBody2/Rightfootpeg"}}],
   "children": [{"name": "Bip", "children": [{"name": " Pelvis", "components": [
       {"type": "Rigidbody", "mass": 100, "isKinematic": true, "useGravity": false},
       {"type": "SphereCollider", "radius": 0.15}],
     "children": [
       {"name": " R Thigh", "position": [0.1, 0, 0], "children": [{"name": " R Calf", "position": [0, -0.4, 0], "children": [{"name": " R Foot", "position": [0, -0.4, 0]}]}]},
       {"name": " L Thigh", "position": [-0.1, 0, 0], "children": [{"name": " L Calf", "position": [0, -0.4, 0], "children": [{"name": " L Foot", "position": [0, -0.4, 0]}]}]},
       {"name": " R UpperArm", "position": [0.2, 0.5, 0], "children": [{"name": " R ForeArm", "position": [0, -0.3, 0.1], "children": [{"name": " R Hand", "position": [0, -0.25, 0.1]}]}]},
       {"name": " L UpperArm", "position": [-0.2, 0.5, 0], "children": [{"name": " L ForeArm", "position": [0, -0.3, 0.1], "children": [{"name": " L Hand", "position": [0, -0.25, 0.1]}]}]},
       {"name": " Main2", "children": [{"name": " Head", "children": [
       {"name": "Head"},
       {"name": "shape1", "active": false, "children": [{"name": "helmet", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer"}]}]},
       {"name": "shape2", "active": false, "children": [{"name": "helmet", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer"}]}]},
       {"name": "shape3", "active": false, "children": [{"name": "helmet", "components": [{"type": "MeshShape"}, {"type": "MeshRenderer"}]}]}
     ]}]}]}]}]},
  {"name": "Idle", "components": [{"type": "AudioSource", "clip": "engine_idle", "loop": true}]},
  {"name": "Low", "components": [{"type": "AudioSource", "clip": "engine_low", "loop": true, "volume": 0.5}]},
  {"name": "High", "components": [{"type": "AudioSource", "clip": "engine_high", "loop": true, "volume": 0}]},
  {"name": "Gear", "components": [{"type": "AudioSource", "clip": "gear", "playOnAwake": false}]},
  {"name": "CrashSound", "components": [{"type": "AudioSource", "clip": "crash", "playOnAwake": false}]}
 ]})";

// At 20 units a tile the road is 2000 units long, from x = -100 to x = 1900, which leaves room for
// long rides.
inline constexpr int kRoadTiles = 100;

// Returns one object without a trailing comma, so the caller adds the separator. The Fill image
// sits under "Fill Area".
inline std::string slider(const char* name) {
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Slider", "maxValue": 10}],
    "children": [{"name": "Background"}, {"name": "Fill Area", "children": [{"name": "Fill", "components": [{"type": "Image"}]}]}]})";
}

// A straight "Street" road along +x from x = -100, built of short tiles: rays against one
// long thin box lose precision and miss.
inline std::string road() {
  std::string out = R"({"name": "road", "children": [)";
  // Gives the centre of each tile: i = 0 is at -90 and covers -100 to -80, i = 99 is at 1890 and
  // ends at 1900. With a height of 1 and a centre at y = -0.5, the riding surface is at y = 0.
  for (int i = 0; i < kRoadTiles; ++i)
    out += std::string(i ? ", " : "") + R"({"name": "tile", "tag": "Street", "position": [)" +
           std::to_string(-100 + 20 * i + 10) + R"(, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]})";
  // Ends with a comma because the road is the first entry of the scene's object list and others
  // follow it.
  return out + "]},";
}

// A button that holds a pedal of the control surface while pressed.
inline std::string pedal(const char* name, const char* op, int pressed) {
  // Writes one event binding to the camera's BikeCamera component. The added ".0" makes the
  // argument a JSON decimal number, so -1 becomes -1.0.
  auto bind = [&](int arg) {
    return std::string(R"({"target": "Main Camera", "component": "BikeCamera", "op": ")") + op +
           R"(", "arg": )" + std::to_string(arg) + ".0}";
  };
  // Pressing sends the pedal's value and releasing sends 0, so a pedal acts only while it is held.
  // Accel uses 1 and Brake uses -1.
  return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "Image"}, {"type": "Button",
    "onPointerDown": [)" + bind(pressed) + R"(], "onPointerUp": [)" + bind(0) + "]}]}";
}

// The five trick buttons, each sending its digit.
inline std::string trickButtons() {
  std::string out;
  // Button i stands at x = 60 * i, so the five don't share one position. Its argument is quoted
  // and reaches the operation as text, "0" to "4", unlike the pedals' numbers. There is no release
  // binding: a digit is entered on the press alone.
  for (int i = 0; i < 5; ++i)
    out += std::string(i ? ", " : "") + R"({"name": "stunt)" + std::to_string(i) + R"(", "position": [)" +
           std::to_string(i * 60) + R"(, 0, 0], "components": [{"type": "Image"}, {"type": "Button",
      "onPointerDown": [{"target": "Main Camera", "component": "BikeCamera", "op": "BikeStuntnew", "arg": ")" +
           std::to_string(i) + R"("}]}]})";
  return out;
}

// The extra text is pasted directly after the last object, so it must be empty or begin with a
// comma, followed by complete objects.
inline std::string ridingScene(const std::string& extra) {
  std::string helmets;
  // Nine entries cover helmet numbers 0 to 8. The red value grows by 0.1 per entry, which keeps
  // the materials distinct; the visors do the same in blue.
  for (int i = 0; i < 9; ++i)
    helmets += std::string(i ? ", " : "") + R"({"color": [)" +
               std::to_string(i / 10.0) + ", 0, 0]}";
  std::string visors;
  for (int i = 0; i < 9; ++i)
    visors += std::string(i ? ", " : "") + R"({"color": [0, 0, )" +
              std::to_string(i / 10.0) + "]}";
  // The menu starts at x = 9990, off-screen, and opening it means moving it to the origin. Its
  // children must stay in this order, since the fall test takes child 0 to be "resume". The clip
  // and popup names used here have to agree with the tests and with the templates written by the
  // fixture.
  return R"({"objects": [
    )" + road() + R"(
    {"name": "spawnplace", "position": [0, 0.02, 0]},
    {"name": "Main Camera", "position": [0, 2, -8], "components": [{"type": "Camera"}, {"type": "gyro"}, {"type": "BikeCamera"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "coins", "components": [{"type": "Text"}]},
      {"name": "current wheelie", "components": [{"type": "Text"}]},
      {"name": "timetogold"}, {"name": "timetogold2"},
      {"name": "timetogold3", "components": [{"type": "Text"}]},
      {"name": "tracktarget", "components": [{"type": "Text"}]},
      {"name": "tracktarget2", "components": [{"type": "Text"}]},
      )" + slider("speedslider") + ",\n" + slider("angleslider1") + R"(,
      {"name": "stuntplace3a", "children": [)" + trickButtons() + R"(]},
      )" + pedal("Accel", "BikeAccelForward", 1) + ",\n" + pedal("Brake", "BikeAccelBack", -1) + R"(,
      {"name": "tutopaikka"},
      {"name": "gamemenu", "position": [9990, 0, 0], "children": [{"name": "resume"}, {"name": "complete"}]},
      {"name": "loadingwindow"}]},
    {"name": "sound1", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "sound1", "record": "fanfare", "record2": "fanfare2", "record3": "fanfare3", "record4": "fanfare4",
       "licenceplate2": "plate_scrape2", "blowoff": "blowoff", "explosion": "pop", "tail": "scrape"}]},
    {"name": "sound4", "components": [{"type": "AudioSource", "clip": "turbo_whistle", "loop": true, "playOnAwake": false},
      {"type": "turbosound"}]},
    {"name": "LowCrashSound", "components": [{"type": "AudioSource", "clip": "crash", "volume": 0.2, "playOnAwake": false}]},
    {"name": "savehelmetbutton", "components": [{"type": "savehelmet", "helmets": [)" + helmets + R"(], "visors": [)" + visors + R"(]}]},
    {"name": "trainingmode"},
    {"name": "bikespawn", "components": [{"type": "bikespawn", "haasterataajat": [61, 62, 63, 64, 65],
      "coinpopup": "coinpopup", "recordpopup": "recordpopup"}]}
    )" + extra + "]}";
}

// A riding scene with every bike index served by the test bike.
class RidingFixture {
 public:
  // Declared before the game so that it is destroyed after it: the content directory outlives the
  // runtime that was opened on it.
  TempContent content;
  std::unique_ptr<GameRuntime> game;

  // Only writes content and starts nothing, so a derived test can still replace scene "1" before
  // it calls start().
  RidingFixture() {
    // The number in a template name is one above the stored "mopo" value: 0, 1 and 12 lead to
    // mopo1, mopo2 and mopo13. A test that stores another bike number needs its template added
    // here.
    for (const char* p : {"mopo1duke125", "mopo2cbr", "mopo13turbobusa"})
      content.templ(std::string("freestylemopot/") + p, kTestBike);
    // The endless road pieces are empty objects, enough for a template lookup to succeed without
    // adding anything to ride on.
    for (const char* w : {"endless", "endless2", "endless3", "endless4", "endless5", "endless6"})
      content.templ(w, R"({"name": "piece"})");
    // The names match the coinpopup and recordpopup fields of the scene's bikespawn. The coin
    // popup also carries a text label as its child.
    content.templ("coinpopup", R"({"name": "coinpopup", "components": [{"type": "coinprefab"}],
      "children": [{"name": "label", "components": [{"type": "Text"}]}]})");
    content.templ("recordpopup", R"({"name": "recordpopup", "components": [{"type": "coinprefab"}]})");
    content.scene("1", ridingScene(""));
  }
  // Starts scene 1 with these store keys already written; components have started and no
  // physics step has run.
  template <class F>
  void start(F&& seed) {
    // The store is filled before the runtime exists, so components already find the seeded values
    // when they start.
    auto store = SaveStore::inMemory();
    seed(*store);
    // Calling start() again replaces the whole game. Objects, components and references taken from
    // the earlier one are gone after this line and must be looked up again.
    game = std::make_unique<GameRuntime>(content.dir(), std::move(store), Services::fake(), true);
    // Discards log output to keep test runs quiet; remove this line for a while when a scene
    // doesn't load as expected.
    game->ctx().log.setSink([](LogLevel, std::string_view) {});
    game->engine().loadNow({1, {}});
    game->frames(1, 0.0);  // a frame without a physics step: started, nothing driven yet
  }
  Scene& scene() { return game->scene(); }
  // Also finds inactive objects, such as the flame or a button that a test has switched off. The
  // result is a plain pointer into the current scene, owned by that scene.
  Object* find(const char* n) { return scene().findIncludingInactive(n); }
};

}  // namespace tg::testing
