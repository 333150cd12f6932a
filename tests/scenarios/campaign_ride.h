#pragma once
// Campaign levels ridden on the shipped content: the store as the garage leaves it, a scripted
// ride, and what the level clock and the level-complete panel showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/bike_cards.h"
#include "app/runner/game_runtime.h"
#include "app/runner/script.h"
#include "app/runner/script_player.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"

namespace tg::campaign {

using testing::Card;
using testing::cardOf;
using testing::storeCard;

inline std::string textOf(Scene& s, const char* name) {
  Object* o = s.findIncludingInactive(name);
  Text* t = o ? o->get<Text>() : nullptr;
  return t ? t->text : std::string();
}

inline bool levelCompleteShown(Scene& s) {
  Object* menu = s.find("gamemenu");
  Object* part = menu ? menu->child(1) : nullptr;
  return menu && part && part->activeSelf() && menu->localPosition() == Vec3{};
}

struct LevelRide {
  bool won = false;
  bool crashed = false;
  double wonAt = -1;  // seconds of level clock used when the panel opened
  float limit = 0;    // the level's time limit
  std::string firstTarget, firstClock, panelText, buttonText;
  float topSpeed = 0;
};

// A running game on the shipped content, frame by frame at 60 frames a second.
class Ride {
 public:
  static constexpr double kDt = 1.0 / 60;

  explicit Ride(std::unique_ptr<SaveStore> store)
      : players_(), game_(TG_SOURCE_DIR "/content", std::move(store), Services::fake(), true) {
    game_.ctx().log.setSink([](LogLevel, std::string_view) {});
  }
  GameRuntime& game() { return game_; }
  // Adds a script; its times count from the start of the run, like the first one's.
  void play(const std::string& script) {
    players_.push_back(std::make_unique<ScriptPlayer>(parseScript(script, "ride")));
    game_.addInputSource(players_.back().get());
  }
  BikeControl* bike() {
    Object* o = game_.scene().find("mopo");
    return o ? o->get<BikeControl>() : nullptr;
  }
  // Runs until the level-complete panel opens or the time is up, noting what was shown.
  LevelRide until(double seconds) {
    LevelRide r;
    for (long i = 0; i < static_cast<long>(seconds / kDt); ++i) {
      game_.frames(1, kDt);
      BikeControl* b = bike();
      if (!b) continue;
      Scene& s = game_.scene();
      if (r.firstClock.empty()) {
        r.firstClock = textOf(s, "tracktarget2");
        r.firstTarget = textOf(s, "tracktarget");
        r.limit = b->ride.haastetimer;
      }
      r.topSpeed = std::max(r.topSpeed, b->drive.speed);
      r.crashed = r.crashed || b->drive.crash;
      if (levelCompleteShown(s)) {
        r.won = true;
        r.wonAt = game_.ctx().time.time;
        r.panelText = textOf(s, "menuinfoa");
        r.buttonText = textOf(s, "menurestarttext");
        break;
      }
    }
    return r;
  }

 private:
  std::vector<std::unique_ptr<ScriptPlayer>> players_;  // outlive the runtime that calls them
  GameRuntime game_;
};

// A fresh store with the garage's choice of level and bike written, as a level button does.
inline std::unique_ptr<SaveStore> levelStore(int maa, int mopo, int maxlevel) {
  auto s = SaveStore::inMemory();
  s->setInt("maa", maa);
  s->setInt("mopo", mopo);
  s->setInt("maxlevel", maxlevel);
  storeCard(*s, mopo);
  return s;
}

}  // namespace tg::campaign
