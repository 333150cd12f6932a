// The timed modes through the program's own command line, started from the garage: what each
// asks is on screen with its clock, and each ends in its own result on the end-of-ride panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/runner/runtime.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// Values of the daily event's random field for the two set-ups tested here; seedFor looks for a
// seed that gives the wanted one.
constexpr int kFinishLineSetup = 2;
constexpr int kEndoSetup = 1;

// Each test works in a folder named after itself, so tests of this fixture do not share a script,
// save or dump. The folder is cleared before use as well as after, because a run that was killed
// never reaches the destructor.
struct TimedModesRunner : ::testing::Test {
  fs::path dir = fs::temp_directory_path() /
                 ("tg_timed_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::ostringstream out, err;
  TimedModesRunner() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~TimedModesRunner() override { fs::remove_all(dir); }

  // Plays one script through the whole program without a window and returns the state it dumped at
  // the end. Tests compare moments of a ride by calling this again with a later quit, since the
  // dump shows only the last state.
  nlohmann::json run(const std::string& script, int seed, std::vector<std::string> args = {}) {
    // Without this the coins, records and unlocks of the previous run in the same test would carry
    // over into the next.
    fs::remove(dir / "save.db");
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before the program opens it.
    std::ofstream(dir / "s.txt") << script;
    args.insert(args.begin(), {"--headless", "--content", TG_SOURCE_DIR "/content", "--script",
                               (dir / "s.txt").string(), "--save", (dir / "save.db").string(), "--dump",
                               (dir / "d.json").string(), "--seed", std::to_string(seed)});
    // Each entry is an object, or object:component, and the same string is its key under "watch"
    // in the dump.
    for (const char* w : {"dailyevent:dailyevent", "timeattacktext:Text", "survivaltasktitle:Text",
                          "survivaltasktext:Text", "survivalresulttitle:Text", "survivalresulttext:Text", "gamemenu",
                          "resumepart", "mopo", "mylocation", "mylocation2", "minimaproads:minimaplayout",
                          "minimapparent:minimap", "survival:survival", "timechallenge:timechallengetimer",
                          "timetogold:Text"}) {
      args.push_back("--watch");
      args.push_back(w);
    }
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // err gathers the output of all runs in the test.
    EXPECT_EQ(runProgram(parseOptions(args), out, err), 0) << err.str();
    std::ifstream in(dir / "d.json");
    return nlohmann::json::parse(in);
  }
  // The name must be watched with its Text component: d is const, so operator[] cannot add a
  // missing key and must not be given one.
  static std::string text(const nlohmann::json& d, const std::string& name) {
    return d["watch"][name + ":Text"]["fields"]["text"].get<std::string>();
  }
  // The panel counts as open when it sits exactly at its parent's origin.
  static bool panelOpen(const nlohmann::json& d) {
    return d["watch"]["gamemenu"]["localPosition"] == nlohmann::json::array({0.0, 0.0, 0.0});
  }
  // A seed whose daily event draws `setup`: the draw follows the scene's other draws, so it
  // is looked up rather than fixed here.
  int seedFor(int setup) {
    // Each try is a full program run, stopped soon after the ride loads. The click comes at 0.5 s
    // as in the daily event tests, so the seed found here draws the same set-up there. If none
    // fits, the failure is recorded and 1 is returned only to let the caller go on.
    for (int seed = 1; seed < 60; ++seed) {
      auto d = run("at 0.5 click dailyeventbutton\nat 1.5 quit\n", seed);
      if (d["watch"]["dailyevent:dailyevent"]["fields"]["random"] == setup) return seed;
    }
    ADD_FAILURE() << "no seed draws set-up " << setup;
    return 1;
  }
};

TEST_F(TimedModesRunner, DailyEventShowsItsTaskAndClockAndIsWonAtTheFinish) {
  const int seed = seedFor(kFinishLineSetup);
  const std::string start = "at 0.5 click dailyeventbutton\nat 1.2 hold w\n";
  auto early = run(start + "at 4 quit\n", seed);
  EXPECT_EQ(early["scene"], 1);
  EXPECT_EQ(early["store"]["maa"]["value"], 0);
  EXPECT_EQ(early["store"]["dailyevent"]["value"], 1);
  EXPECT_EQ(text(early, "survivaltasktitle"), "Daily event: Reach the finish line, 400 m ahead");
  EXPECT_NE(text(early, "survivaltasktext").find(" m to go"), std::string::npos) << text(early, "survivaltasktext");
  // About 3 s into the 30: the clock counts down in tenths.
  const std::string clock = text(early, "timeattacktext");
  // The suffix is 13 characters long; std::stof below reads the leading number and stops at the
  // space before it.
  EXPECT_EQ(clock.substr(clock.size() - 13), " S. time left") << clock;
  // The band runs from 26.0 to 27.6, or 2.4 to 4.0 s into the 30; the click came 3.5 s before the
  // quit, and loading takes part of that.
  EXPECT_NEAR(std::stof(clock), 26.8, 0.8) << clock;
  EXPECT_FALSE(panelOpen(early));
  // The finish line shows on the minimap, ahead of the rider.
  EXPECT_EQ(early["watch"]["mylocation"]["active"], true);
  // Element 1 is y, so ahead of the rider means higher on the map.
  EXPECT_GT(early["watch"]["mylocation2"]["localPosition"][1].get<double>(),
            early["watch"]["mylocation"]["localPosition"][1].get<double>());

  // Same seed and same input, so this is the early ride played on for longer. By 32 s the 30 s
  // clock would have run out, and the "to spare" text shows that the finish came first.
  auto won = run(start + "at 32 quit\n", seed);
  EXPECT_TRUE(panelOpen(won));
  EXPECT_EQ(text(won, "survivalresulttitle"), "Daily event done!");
  EXPECT_NE(text(won, "survivalresulttext").find("s to spare"), std::string::npos) << text(won, "survivalresulttext");
  EXPECT_EQ(won["watch"]["resumepart"]["active"], false) << "a finished event cannot be resumed";
  EXPECT_EQ(won["watch"]["dailyevent:dailyevent"]["present"], false);
}

TEST_F(TimedModesRunner, DailyEventLostToItsTimer) {
  const int seed = seedFor(kEndoSetup);
  // Riding on without an endo: the 30 s run out.
  auto early = run("at 0.5 click dailyeventbutton\nat 1.2 hold w\nat 29 quit\n", seed);
  EXPECT_EQ(text(early, "survivaltasktitle"), "Daily event: Endo 8 m");
  EXPECT_EQ(text(early, "survivaltasktext"), "Target: Endo 8m    /8");
  EXPECT_FALSE(panelOpen(early));
  // The component exists while its object is inactive, so the map is hidden rather than missing.
  EXPECT_EQ(early["watch"]["minimapparent:minimap"]["present"], true);
  EXPECT_EQ(early["watch"]["minimapparent:minimap"]["active"], false) << "no finish line, no map";

  // 33 s is 32.5 s after the click, past the 30 s limit, where the early run stopped after 28.5 s.
  auto lost = run("at 0.5 click dailyeventbutton\nat 1.2 hold w\nat 33 quit\n", seed);
  EXPECT_TRUE(panelOpen(lost));
  EXPECT_EQ(text(lost, "survivalresulttitle"), "Time is up!");
  EXPECT_EQ(text(lost, "survivalresulttext"), "The daily event asked:\nEndo 8 m");
  EXPECT_EQ(text(lost, "timeattacktext"), "1 S. time left");
  EXPECT_EQ(lost["watch"]["dailyevent:dailyevent"]["present"], false);
}

TEST_F(TimedModesRunner, SurvivalEndsWithAHitAndKeepsOnlyALongerRecord) {
  // Standing still, the car sent from behind in the rider's lane catches the bike.
  const std::string script =
      "at 0.5 click survivalmodesbutton\nat 0.7 click survivalridebutton\nat 1.2 hold s\nat 20 quit\n";
  auto d = run(script, 7);
  EXPECT_EQ(d["store"]["maa"]["value"], 2200);
  const auto& f = d["watch"]["survival:survival"]["fields"];
  EXPECT_EQ(f["over"], 1) << "no car hit the rider";
  EXPECT_GE(f["moneskoauto"].get<int>(), 4);
  const float survived = d["store"]["survival"]["value"].get<float>();
  EXPECT_GT(survived, 4);
  // The script goes on to 20 s, so a time under 15 shows that the clock stopped at the hit and not
  // at the quit.
  EXPECT_LT(survived, 15);
  EXPECT_FLOAT_EQ(f["mytimer"].get<float>(), survived) << "the clock stops at the hit";
  EXPECT_TRUE(panelOpen(d));
  EXPECT_EQ(text(d, "survivalresulttitle"), "New survival record!");
  EXPECT_NE(text(d, "survivalresulttext").find("You lasted "), std::string::npos);

  // The same ride against a longer record keeps it.
  auto kept = run(script, 7, {"--set", "f:survival=20"});
  EXPECT_FLOAT_EQ(kept["store"]["survival"]["value"].get<float>(), 20);
  EXPECT_EQ(text(kept, "survivalresulttitle"), "Survival over");
  EXPECT_NE(text(kept, "survivalresulttext").find("Record: 20 S."), std::string::npos) << text(kept, "survivalresulttext");
}

TEST_F(TimedModesRunner, TimeChallengeFinishedOrTimedOut) {
  auto won = run("at 0.5 click survivalmodesbutton\nat 0.7 click survivaltimebutton\nat 1.2 hold w\nat 23 quit\n", 3);
  // The stored value is 400 plus the level: 401 for level 1 here, 431 for level 31 below.
  EXPECT_EQ(won["store"]["maa"]["value"], 401);
  EXPECT_TRUE(panelOpen(won));
  EXPECT_EQ(text(won, "survivalresulttitle"), "Finish!");
  EXPECT_GT(won["watch"]["timechallenge:timechallengetimer"]["fields"]["timer"].get<int>(), 0);
  EXPECT_GT(won["watch"]["minimaproads:minimaplayout"]["fields"]["pieces"].get<int>(), 5) << "no roads on the map";

  // The last level: 14 s, and standing still never gets there.
  std::string last = "at 0.5 click survivalmodesbutton\n";
  // Thirty clicks move from level 1 to 31. They share one time and come before the start button at
  // 0.7, so the level is chosen by then.
  for (int i = 1; i < 31; ++i) last += "at 0.6 click survivaltimenext\n";
  auto early = run(last + "at 0.7 click survivaltimebutton\nat 2.5 quit\n", 3);
  EXPECT_EQ(early["store"]["maa"]["value"], 431);
  // Under 1.8 s of the 14 have passed, and the clock shows whole seconds.
  EXPECT_EQ(text(early, "timeattacktext"), "13 S.");
  auto lost = run(last + "at 0.7 click survivaltimebutton\nat 17 quit\n", 3);
  EXPECT_TRUE(panelOpen(lost));
  EXPECT_EQ(text(lost, "survivalresulttitle"), "Time is up!");
  EXPECT_EQ(text(lost, "timeattacktext"), "0 S.");
}

TEST_F(TimedModesRunner, ABikeNotOwnedIsNotRiddenInTheTimedModes) {
  // Bike 3 on show and not bought: the window explains, and its starts do nothing.
  auto d = run("at 0.5 click survivalmodesbutton\nat 0.8 click survivalridebutton\nat 0.9 click survivaltimebutton\n"
               "at 1.0 click survivaldailybutton\nat 2 quit\n",
               1, {"--set", "i:mopo=3", "--set", "i:varit=1", "--watch", "survivalownedtext:Text"});
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(text(d, "survivalownedtext"), "Unlock the bike on show to ride these modes.");
  // Only the unlock differs from the run above, apart from the unused starts, so ownership is what
  // lets the ride load.
  auto owned = run("at 0.5 click survivalmodesbutton\nat 0.8 click survivalridebutton\nat 2 quit\n", 1,
                   {"--set", "i:mopo=3", "--set", "i:varit=1", "--set", "i:unlocked3=1"});
  EXPECT_EQ(owned["scene"], 1);
  EXPECT_EQ(owned["store"]["mopo"]["value"], 3);
}

}  // namespace
}  // namespace tg
