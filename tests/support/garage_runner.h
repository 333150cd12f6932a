#pragma once
// Runs the program through its own command line, headless on the shipped content, with a script
// and a save file of the test's own, and reads back the dump.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/runtime.h"
#include "temp_dir.h"

namespace tg::testing {

struct GarageRunner : ::testing::Test {
  TempDir dir{"tg-runner"};
  std::ostringstream out, err;

  // A first start: the save file and its backups go.
  void freshSave() {
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("save.db", 0) == 0) std::filesystem::remove(e.path());
  }

  // The same save file serves every run of one test, as it would across restarts of the game.
  nlohmann::json run(const std::string& script, std::vector<std::string> args = {}) {
    std::ofstream(dir / "s.txt") << script;
    args.insert(args.begin(), {"--headless", "--content", TG_SOURCE_DIR "/content", "--script",
                               (dir / "s.txt").string(), "--save", (dir / "save.db").string(), "--dump",
                               (dir / "d.json").string()});
    EXPECT_EQ(runProgram(parseOptions(args), out, err), 0) << err.str();
    std::ifstream in(dir / "d.json");
    return nlohmann::json::parse(in);
  }
};

}  // namespace tg::testing
