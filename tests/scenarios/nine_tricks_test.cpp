#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/temp_dir.h"
#include "app/runner/runtime.h"
#include "engine/core/format.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// One long wheelie on the Racer 1000 with every trick sequence entered on the five buttons in
// turn: each trick is posed and paid, and the combo grows to nine.
TEST(NineTricksScenario, EveryTrickIsPaidInOneWheelie) {
  const testing::TempDir tmp{"tg-nine-tricks"};
  const fs::path dir = tmp.path();
  const char* sequences[] = {"1032", "32", "43012", "3012", "412", "342", "02", "12", "132"};
  std::ostringstream script;
  script << std::fixed << std::setprecision(2)
         << "at 1.4 tilt -0.5\nat 1.5 press Accel\nat 2.5 tilt -0.2\n";
  double t = 3.0;
  for (const char* s : sequences) {
    for (int i = 0; s[i]; ++i) script << "at " << t + i * 0.05 << " click trick" << s[i] << "\n";
    t += 2.3;
  }
  script << "at " << t + 0.5 << " tilt 0\nat " << t + 2 << " release Accel\nat " << t + 3 << " quit\n";
  std::ofstream(dir / "tricks.txt") << script.str();
  std::ostringstream out, err;
  RunOptions o = parseOptions(
      {"--headless", "--content", TG_SOURCE_DIR "/content", "--scene", "1", "--seed", "1",
       "--save", (dir / "s.db").string(), "--script", (dir / "tricks.txt").string(), "--dump",
       (dir / "d.json").string(), "--watch", "mopo:BikeControl", "--set", "i:maa=1", "--set",
       "i:mopo=8", "--set", "i:arvospeed=190", "--set", "i:arvoacc=90", "--set",
       "i:arvowheelie=65", "--set", "i:arvoendo=60", "--set", "i:arvogrip=80"});
  ASSERT_EQ(runProgram(o, out, err), 0) << err.str();
  std::ifstream in(dir / "d.json");
  auto d = nlohmann::json::parse(in);
  auto fields = d["watch"]["mopo:BikeControl"]["fields"];
  EXPECT_EQ(fields["roundtrick"], 9);
  EXPECT_EQ(d["store"]["combo"]["value"], 9) << "the combo record";
  EXPECT_EQ(fields["crash"], false);
  // Tricks pay their table values plus 5 per trick already in the combo: 570 + 5 x 36.
  int tricks = 570 + 5 * 36;
  float wheelie = d["store"]["myrecord"]["value"];
  EXPECT_EQ(d["store"]["coins"]["value"].get<int>(), tricks + rnd(wheelie * 3.9f));
}

}  // namespace
}  // namespace tg
