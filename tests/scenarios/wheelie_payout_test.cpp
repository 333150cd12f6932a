/*
 * Rides one scripted wheelie through the program's own command line and checks the pay from the
 * dump it leaves. The script and the save live in a temporary folder, so the ride starts without
 * coins or records and the final values belong to this wheelie alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/temp_dir.h"
#include "app/runner/runtime.h"
#include "engine/core/format.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// The first bike with its card's riding values: throttle, a long back tilt, land, stop. The
// single wheelie is paid and recorded as the rules say.
TEST(WheelieScenario, FirstBikeHoldsAFiftyMetreWheelieAndIsPaidForIt) {
  const testing::TempDir tmp{"tg-wheelie"};
  const fs::path dir = tmp.path();
  // The unnamed stream closes at the end of the statement, so the script is complete on disk
  // before the program reads it.
  std::ofstream(dir / "ride.txt") << "at 1.5 press Accel\nat 3 tilt -0.5\nat 11 tilt 0\n"
                                     "at 14 release Accel\nat 16 quit\n";
  std::ostringstream out, err;
  RunOptions o = parseOptions(
      {"--headless", "--content", TG_SOURCE_DIR "/content", "--scene", "1", "--seed", "1",
       "--save", (dir / "s.db").string(), "--script", (dir / "ride.txt").string(), "--dump",
       (dir / "d.json").string(), "--watch", "mopo:BikeControl", "--set", "i:maa=1", "--set",
       "i:mopo=0", "--set", "i:arvospeed=80", "--set", "i:arvoacc=40", "--set",
       "i:arvowheelie=32", "--set", "i:arvoendo=30", "--set", "i:arvogrip=62"});
  ASSERT_EQ(runProgram(o, out, err), 0) << err.str();
  std::ifstream in(dir / "d.json");
  auto d = nlohmann::json::parse(in);
  float distance = d["store"]["myrecord"]["value"];
  EXPECT_GE(distance, 50.0f);
  // The pay follows from the recorded distance, so the exact length may vary: 60 m would pay 234
  // coins and add 0.06 to the total below.
  EXPECT_EQ(d["store"]["coins"]["value"], rnd(distance * 3.9f)) << "one wheelie, multiplier 1";
  EXPECT_NEAR(d["store"]["totalwheelies"]["value"].get<float>(), distance * 0.001f, 1e-6f);
  EXPECT_EQ(d["watch"]["mopo:BikeControl"]["fields"]["crash"], false);
  EXPECT_EQ(d["watch"]["mopo:BikeControl"]["fields"]["Wheelie"], 0.0) << "landed";
}

}  // namespace
}  // namespace tg
