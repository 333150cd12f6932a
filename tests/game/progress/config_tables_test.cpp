/*
 * Feeds broken JSON to the loaders of the bike catalogue and the level table and checks the text
 * of the ContentError they throw. A test lists pairs of JSON and expected words; each pair is
 * written to a temporary file and loaded, and the message is searched for both the file's path and
 * the words. The file name is reused from case to case within a test, and the file is removed
 * after each load. The last test loads a good table and checks how a target is worded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/content/content_error.h"
#include "game/progress/level_table.h"
#include "game/riding/bike_catalogue.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A bad table fails when it is read, naming the file, the entry and the field.
struct BadTable {
  // The struct borrows both texts. The level cases point into local strings, which have to live
  // until expectErrors() returns.
  const char* json;
  const char* message;
};

// Tests run side by side: each writes its own file.
fs::path tableFile() {
  // current_test_info() is null outside a running test, so this may only be called from within
  // one.
  return fs::temp_directory_path() /
         (std::string("tg_config_table_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
}

std::string loadError(const std::function<void(const fs::path&)>& load, const char* json) {
  const fs::path file = tableFile();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(file) << json;
  try {
    load(file);
  } catch (const ContentError& e) {
    fs::remove(file);
    return e.what();
  }
  fs::remove(file);
  // This stands for a load that succeeded; it contains neither the path nor an expected message,
  // so both checks fail and print it.
  return "<no error>";
}

void expectErrors(const std::function<void(const fs::path&)>& load, const std::vector<BadTable>& cases) {
  for (const BadTable& c : cases) {
    const std::string m = loadError(load, c.json);
    EXPECT_NE(m.find(tableFile().string()), std::string::npos) << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << c.json << "\n -> " << m;
  }
}

TEST(ConfigTables, BadBikeEntriesNameTheBikeAndField) {
  // Entries count from 0 and "index" has to match the position in the list, so a lone bike with
  // index 1 is refused.
  expectErrors([](const fs::path& f) { BikeCatalogue::load(f); },
               {
                   {R"({"bikes": []})", "lists no bike"},
                   {R"({"bike": []})", "\"bikes\" is missing"},
                   {R"({"bikes": [{"index": 1, "template": "a", "pitchFactor": 1}]})", "bike 0: \"index\" must be 0"},
                   {R"({"bikes": [{"index": 0, "pitchFactor": 1}]})", "bike 0: \"template\" is missing"},
                   {R"({"bikes": [{"index": 0, "template": "a", "pitchFactor": 0}]})",
                    "bike 0: \"pitchFactor\" must be above 0"},
                   {R"({"bikes": [{"index": 0, "template": "a", "pitchFactor": "1"}]})",
                    "\"pitchFactor\" must be a number"},
                   {R"({"bikes": [{"index": 0, "template": 3, "pitchFactor": 1}]})", "\"template\" must be a text"},
                   {R"({"bikes": [)", "bad JSON"},
               });
}

// Fills the list up to kCampaignLevels with good entries, so a bad first one is reported for
// itself and not for the length of the list. It is named level 1 in the message, since levels
// count from 1.
std::string levels(const std::string& first) {
  std::string list = first;
  for (int i = 1; i < kCampaignLevels; ++i) list += R"(, {"kind": "wheelie", "n": 50, "timeLimit": 65})";
  return R"({"levels": [)" + list + "]}";
}

TEST(ConfigTables, BadLevelEntriesNameTheLevelAndField) {
  const std::string unknownKind = levels(R"({"kind": "backflip", "n": 1, "timeLimit": 65})");
  const std::string noLimit = levels(R"({"kind": "endo", "n": 20})");
  const std::string zeroLimit = levels(R"({"kind": "endo", "n": 20, "timeLimit": 0})");
  const std::string negative = levels(R"({"kind": "endo", "n": -2, "timeLimit": 60})");
  const std::string fractional = levels(R"({"kind": "endo", "n": 2.5, "timeLimit": 60})");
  expectErrors([](const fs::path& f) { LevelTable::load(f); },
               {
                   {unknownKind.c_str(), "level 1: \"kind\" \"backflip\" is none of wheelie, endo"},
                   {noLimit.c_str(), "level 1: \"timeLimit\" is missing"},
                   {zeroLimit.c_str(), "level 1: \"timeLimit\" must be above 0"},
                   {negative.c_str(), "level 1: \"n\" must not be negative"},
                   {fractional.c_str(), "level 1: \"n\" must be a whole number"},
                   {R"({"levels": [{"kind": "endo", "n": 20, "timeLimit": 80}]})", "must list 100 levels, not 1"},
               });
}

TEST(ConfigTables, AHeldTrickReadsItsNameFromTheTable) {
  const fs::path file = tableFile();
  std::ofstream(file) << levels(R"({"kind": "held", "n": 5, "trick": "Can-can", "timeLimit": 70})");
  const LevelTable table = LevelTable::load(file);
  // The table is used after its file is gone, so load() must have read everything it needs.
  fs::remove(file);
  // The trick's name wins over its number, n = 5; with an empty name, as in the last check, the
  // text falls back to "Trick 5".
  EXPECT_EQ(targetText(table.target(1), {}), "Target: Can-can trick");
  EXPECT_EQ(table.target(1).timeLimit, 70);
  EXPECT_EQ(targetText({TargetKind::HeldTrick, 5, 70, ""}, {}), "Target: Trick 5");
}

}  // namespace
}  // namespace tg
