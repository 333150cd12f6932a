/*
 * Runs the program from its command line to its JSON dump and checks the exit code, the error text
 * and the dumped state. A test writes a script of timed input, seeds the save with --set, and
 * names the objects to dump with --watch. Most runs go through run() inside the test process; two
 * tests start the built binary instead and read its exit status. Each test has its own temporary
 * folder, and tests that start the program twice on one save rely on the first run having written
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <set>

#include "../support/temp_content.h"
#include "../support/temp_dir.h"
#include "app/runner/runtime.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

struct RunnerTest : ::testing::Test {
  testing::TempDir tmp{"tg-runner"};
  // Members are built in the order they are declared, so tmp has to stay above dir, which takes
  // its path.
  const fs::path dir = tmp.path();

  fs::path write(const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the program finds the
    // whole text on disk.
    std::ofstream(dir / name) << text;
    return dir / name;
  }
  // Runs the program in-process; returns the exit code.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--content", TG_SOURCE_DIR "/content"});
    // Both streams are emptied first, so a check after a second run sees only that run's messages.
    out.str("");
    err.str("");
    return runProgram(parseOptions(args), out, err);
  }
  nlohmann::json readDump(const fs::path& f) {
    std::ifstream in(f);
    // Parsing throws when the file is missing or cut short, which fails the test. A dump left by
    // an earlier run would still parse, so check the exit code before trusting what is read here.
    return nlohmann::json::parse(in);
  }
  std::ostringstream out, err;
};

TEST_F(RunnerTest, ScriptDrivesAButtonBoundToAnOperationAndTheDumpShowsIt) {
  auto script = write("s.txt",
                      "at 0.1 click lockedbutton\n"
                      "at 0.2 click setbutton\n"
                      "at 0.3 click toggle\n"
                      "at 0.3 type namefield \"A very long player name\"\n"
                      "at 0.5 quit\n");
  int code = run({"--scene", "test_button", "--script", script.string(), "--save",
                  (dir / "save.db").string(), "--dump", (dir / "d.json").string(), "--set",
                  "i:coins=5000", "--set", "f:myrecord=12.5", "--set", "s:myname=Ann",
                  "--watch", "slider:Slider", "--watch", "toggle:Toggle", "--watch",
                  "namefield:InputField", "--watch", "nothing"});
  ASSERT_EQ(code, 0) << err.str();
  auto d = readDump(dir / "d.json");
  EXPECT_EQ(d["scene"], "test_button");
  EXPECT_EQ(d["watch"]["slider:Slider"]["fields"]["value"], 7.0) << "the locked button did nothing";
  EXPECT_EQ(d["watch"]["toggle:Toggle"]["fields"]["isOn"], true);
  // The limit counts spaces: "A very long" is 11 characters and the space after it is the twelfth.
  EXPECT_EQ(d["watch"]["namefield:InputField"]["fields"]["text"], "A very long ") << "clipped to 12";
  // Watching an object that isn't there is no error and dumps present as false, while an unknown
  // component name stops the program with code 2.
  EXPECT_EQ(d["watch"]["nothing"]["present"], false);
  EXPECT_EQ(d["store"]["coins"], (nlohmann::json{{"kind", "int"}, {"value", 5000}}));
  EXPECT_EQ(d["store"]["myrecord"]["value"], 12.5);
  EXPECT_EQ(d["store"]["myname"]["kind"], "string");
  // No --frames is given, so the script's quit at 0.5 s has to be what ends the run.
  EXPECT_LT(d["frames"].get<int>(), 40) << "quit ends the run";
}

TEST_F(RunnerTest, BuyingABikeInTheGarageSoundsTheTill) {
  auto script = write("s.txt", "at 1.2 click selectglobalmopo\nat 1.3 quit\n");
  ASSERT_EQ(run({"--scene", "0", "--script", script.string(), "--save", (dir / "save.db").string(),
                 "--dump", (dir / "d.json").string(), "--set", "i:coins=6000", "--set", "i:mopo=1"}),
            0)
      << err.str();
  auto dump = readDump(dir / "d.json");
  bool till = false;
  // Both conditions must hold for the same sound; a looping "cash" beside some other one-shot
  // doesn't count.
  for (const auto& s : dump["audio"]) till = till || (s["clip"] == "cash" && s["oneShot"] == true);
  EXPECT_TRUE(till) << dump["audio"].dump();
  EXPECT_EQ(dump["store"]["unlocked1"]["value"], 1);
}

// Escape in the garage with no panel open asks whether to quit; Quit ends the program with the
// store committed.
TEST_F(RunnerTest, BackKeyInTheGarageAsksAndQuitsKeepingProgress) {
  // The click at 9 s keeps the script going long after Quit, so a run that ends before 2 s was
  // ended by the button and not by the script running out.
  auto script = write("q.txt", "at 1.2 click selectglobalmopo\nat 1.4 key escape\nat 1.6 click quityesbutton\n"
                               "at 9 click nextbikebutton\n");
  auto save = (dir / "save.db").string();
  ASSERT_EQ(run({"--scene", "0", "--script", script.string(), "--save", save, "--dump", (dir / "d.json").string(),
                 "--set", "i:coins=6000", "--set", "i:mopo=1"}),
            0)
      << err.str();
  EXPECT_LT(readDump(dir / "d.json")["seconds"].get<double>(), 2.0) << "Quit ended the run";
  // This run sets no values, so the purchase it dumps can only come from the save file.
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "1", "--save", save, "--dump", (dir / "d.json").string()}), 0);
  EXPECT_EQ(readDump(dir / "d.json")["store"]["unlocked1"]["value"], 1) << "the purchase was kept";
}

TEST_F(RunnerTest, KeysHoldTheOnScreenButtonsTheyAreMappedTo) {
  // W is released before Down is pressed, and Down is still held at quit. The dump therefore
  // catches the accelerator let go, the brake on, and the speed gained during the 2.5 seconds of
  // W.
  auto script = write("k.txt", "at 1.5 hold w\nat 4 unhold w\nat 4 hold down\nat 4.2 quit\n");
  ASSERT_EQ(run({"--scene", "1", "--script", script.string(), "--save", (dir / "save.db").string(),
                 "--dump", (dir / "d.json").string(), "--watch", "mopo:BikeControl", "--set",
                 "i:maa=1", "--set", "i:arvospeed=80", "--set", "i:arvoacc=40"}),
            0)
      << err.str();
  auto bike = readDump(dir / "d.json")["watch"]["mopo:BikeControl"]["fields"];
  EXPECT_GT(bike["speed"].get<float>(), 10.0f) << "W held the accelerator";
  EXPECT_EQ(bike["accelFwd"], 0.0) << "letting go of W let go of it";
  EXPECT_EQ(bike["accelBack"], -1.0) << "Down holds the brake";
}

// A headless run is a desktop with a keyboard unless its script tilts: then it plays a phone
// from the first frame, before the tilt itself comes.
TEST_F(RunnerTest, AScriptThatTiltsPlaysAPhoneFromTheStart) {
  for (const bool tilts : {false, true}) {
    SCOPED_TRACE(tilts ? "tilting" : "keys only");
    auto script = write("t.txt", tilts ? "at 3 tilt -0.4\n" : "at 3 hold a\n");
    // Thirty frames end long before the script's input at 3 s, so the tip can differ only if the
    // script was read ahead for a tilt.
    ASSERT_EQ(run({"--scene", "1", "--script", script.string(), "--save", (dir / "save.db").string(),
                   "--frames", "30", "--dump", (dir / "d.json").string(), "--watch",
                   "maatutorial1:DeviceTip", "--set", "i:maa=1"}),
              0)
        << err.str();
    auto tip = readDump(dir / "d.json")["watch"]["maatutorial1:DeviceTip"]["fields"];
    EXPECT_EQ(tip["shown"], tilts ? 0 : 1) << "0 names the phone's tilt, 1 the keys";
  }
}

TEST_F(RunnerTest, KeyNamesInCapitalsPressTheSameKey) {
  auto script = write("k.txt", "at 1.5 key P\nat 2 quit\n");
  ASSERT_EQ(run({"--scene", "1", "--script", script.string(), "--save", (dir / "save.db").string(),
                 "--dump", (dir / "d.json").string(), "--set", "i:maa=1"}),
            0)
      << err.str();
  EXPECT_EQ(readDump(dir / "d.json")["timeScale"], 0.0) << "P paused the ride as p does";

  // The bad key stands after the quit, so code 2 here shows that the whole script is checked, not
  // just the part that would be played.
  auto bad = write("bad.txt", "at 0.5 quit\nat 1 key Pause\n");
  EXPECT_EQ(run({"--scene", "1", "--script", bad.string(), "--save", (dir / "save.db").string()}), 2);
  EXPECT_NE(err.str().find("bad.txt:2"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("Pause"), std::string::npos) << err.str();
}

// A button asks for a scene whose file names an unknown component: the program says so and
// plays on in the scene it was in.
TEST_F(RunnerTest, ASceneThatCannotBeBuiltIsReportedAndTheRunGoesOn) {
  testing::TempContent content;
  // Scene 5 holds the single object that asks for scene 1, and scene 1 can't be built because its
  // component type is unknown.
  content.scene("5", R"({"objects": [{"name": "restart", "components": [{"type": "restart"}]}]})");
  content.scene("1", R"({"objects": [{"name": "x", "components": [{"type": "NoSuchPart"}]}]})");
  auto script = write("s.txt", "at 0.2 call restart restart restart2\nat 1 quit\n");
  std::string cmd = std::string(TG_BINARY_DIR "/twistgrip --headless --scene 5 --content ") +
                    content.dir().string() + " --save " + (dir / "s.db").string() + " --script " +
                    script.string() + " --dump " + (dir / "d.json").string() + " 2>" +
                    (dir / "err.txt").string();
  int status = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code; WEXITSTATUS means something only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream in(dir / "err.txt");
  std::string msg((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(WEXITSTATUS(status), 0) << msg;
  EXPECT_NE(msg.find("cannot load scene 1"), std::string::npos) << msg;
  EXPECT_NE(msg.find("NoSuchPart"), std::string::npos) << msg;
  auto d = readDump(dir / "d.json");
  EXPECT_EQ(d["scene"], 5);
  // The quit stands at 1 s; the lower bound leaves a little room for the length of the last frame.
  EXPECT_GE(d["seconds"].get<double>(), 0.95) << "the run went on to the script's end";
}

TEST_F(RunnerTest, StorePersistsAcrossRuns) {
  auto save = (dir / "save.db").string();
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "3", "--save", save, "--set", "i:coins=42"}), 0)
      << err.str();
  // With no --set this time, the 42 must have been read back from the file.
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "3", "--save", save, "--dump",
                 (dir / "d.json").string()}),
            0);
  EXPECT_EQ(readDump(dir / "d.json")["store"]["coins"]["value"], 42);
}

TEST_F(RunnerTest, DamagedSaveIsSetAsideAndTheBackupRestoredWithOneLine) {
  auto save = dir / "save.db";
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "2", "--save", save.string(), "--set", "i:coins=77"}), 0);
  // The second start backs up the good file; then the file is damaged.
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "2", "--save", save.string()}), 0);
  { std::ofstream(save, std::ios::binary | std::ios::trunc) << std::string(5000, 'x'); }
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "2", "--save", save.string(), "--dump",
                 (dir / "d.json").string()}), 0) << err.str();
  EXPECT_EQ(readDump(dir / "d.json")["store"]["coins"]["value"], 77) << "progress came back";
  const std::string said = err.str();
  // The error text was cleared before the third run, so the one line counted is what that start
  // said about the damaged file.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("damaged"), std::string::npos) << said;
  bool keptAside = false;
  for (auto& e : fs::directory_iterator(dir))
    keptAside |= e.path().filename().string().find("corrupt") != std::string::npos;
  EXPECT_TRUE(keptAside) << "the damaged file is kept";
}

TEST_F(RunnerTest, DumpWritesBytesThatAreNotUtf8AsReplacementCharacters) {
  const std::string save = (dir / "save.db").string(), dump = (dir / "d.json").string();
  // The bytes FF and C3 are each invalid alone and become one replacement character apiece. E2 82
  // is the start of a three-byte character cut short, and the pair becomes a single one. The
  // second case sits in a key, so names are covered as well as values.
  ASSERT_EQ(run({"--scene", "test_button", "--frames", "1", "--save", save, "--set",
                 "s:myname=Ann\xff\xc3", "--set", "i:bad\xe2\x82key=3", "--dump", dump}),
            0)
      << err.str();
  // The bytes stay in the save, so every later run must still dump.
  for (int round = 0; round < 2; ++round) {
    auto d = readDump(dump);
    EXPECT_EQ(d["store"]["myname"]["value"], "Ann\xef\xbf\xbd\xef\xbf\xbd");
    EXPECT_EQ(d["store"]["bad\xef\xbf\xbdkey"]["value"], 3);
    // Removing the dump means the next pass can't read the old file by mistake.
    fs::remove(dump);
    ASSERT_EQ(run({"--scene", "test_button", "--frames", "1", "--save", save, "--dump", dump}), 0)
        << err.str();
  }
}

TEST_F(RunnerTest, TheProgramItselfReportsBadScriptsWithExitCodeTwo) {
  auto bad = write("bad.txt", "at 1 wobble\n");
  std::string cmd = std::string(TG_BINARY_DIR "/twistgrip --headless --save ") + (dir / "s.db").string() +
                    " --script " + bad.string() + " 2>" + (dir / "err.txt").string();
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  // Checked on the real process, so the code has to make it out of the program and not just out of
  // runProgram().
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(dir / "err.txt");
  std::string msg((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(msg.find("bad.txt:1"), std::string::npos) << msg;
}

TEST_F(RunnerTest, SameSeedGivesTheSameRunAndSeedsMatter) {
  std::set<std::string> outcomes;
  std::string first;
  // Seed 1 comes twice for the repeat check; the seven different seeds are there to reach both
  // outcomes.
  for (int seed : {1, 1, 2, 3, 4, 5, 6, 7}) {
    ASSERT_EQ(run({"--scene", "test_button", "--frames", "5", "--seed", std::to_string(seed),
                   "--save", (dir / "save.db").string(), "--dump", (dir / "d.json").string(),
                   "--watch", "bikeA", "--watch", "bikeB"}),
              0);
    auto d = readDump(dir / "d.json");
    bool a = d["watch"]["bikeA"]["active"], b = d["watch"]["bikeB"]["active"];
    EXPECT_NE(a, b) << "exactly one of the two is shown";
    outcomes.insert(a ? "A" : "B");
    // The first run with seed 1 stores its whole dump, and the second must match it in full, not
    // just in which bike is shown.
    if (seed == 1 && first.empty()) {
      first = d.dump();
    } else if (seed == 1) {
      EXPECT_EQ(d.dump(), first);
    }
  }
  EXPECT_EQ(outcomes.size(), 2u) << "different seeds reach both outcomes";
}

// A fresh install's default name is drawn from the one random source.
TEST_F(RunnerTest, FreshInstallsGetTheirOwnNameUnlessSeeded) {
  auto nameOfFreshInstall = [&](std::vector<std::string> extra) {
    // Without its save the program starts as a new install, so each call draws a name afresh.
    fs::remove(dir / "fresh.db");
    std::vector<std::string> args = {"--scene", "0", "--frames", "2", "--save", (dir / "fresh.db").string(),
                                     "--dump", (dir / "d.json").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    // ASSERT_EQ can't be used here: it returns without a value, and this lambda returns a string.
    EXPECT_EQ(run(args), 0) << err.str();
    return readDump(dir / "d.json")["store"]["myname"]["value"].get<std::string>();
  };
  std::set<std::string> unseeded;
  for (int i = 0; i < 3; ++i) unseeded.insert(nameOfFreshInstall({}));
  // Three installs sharing one of 99999 names by chance is far less likely than one in a billion.
  EXPECT_GE(unseeded.size(), 2u) << *unseeded.begin();
  const std::string seeded = nameOfFreshInstall({"--seed", "5"});
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(seeded.rfind("Rollbarion", 0), 0u) << seeded;
  EXPECT_EQ(nameOfFreshInstall({"--seed", "5"}), seeded) << "a seed keeps the run repeatable";
}

TEST_F(RunnerTest, BadInputStopsWithExitCodeTwoAndNamesTheProblem) {
  // The bad line is the second, after a valid quit, so the message has to carry the right line
  // number.
  auto badLine = write("bad.txt", "at 0 quit\nat 1 fly away\n");
  auto missing = write("missing.txt", "at 0.1 click nosuchbutton\n");
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  };
  // Each case pairs options with words the error must contain. They cover a bad script line, a
  // click on a missing button, an unknown scene, an unknown watched component and a folder given
  // as the script.
  const Case cases[] = {
      {{"--script", badLine.string()}, "bad.txt:2"},
      {{"--scene", "test_button", "--script", missing.string()}, "nosuchbutton"},
      {{"--scene", "77"}, "unknown scene \"77\""},
      {{"--watch", "mopo:NoSuchComponent"}, "NoSuchComponent"},
      {{"--script", dir.string()}, "is a folder"},
  };
  for (const Case& c : cases) {
    // The cases are const, so the save option is added to a copy.
    auto args = c.args;
    args.push_back("--save");
    args.push_back((dir / "save.db").string());
    EXPECT_EQ(run(args), 2) << c.mention;
    EXPECT_NE(err.str().find(c.mention), std::string::npos) << err.str();
  }
}

}  // namespace
}  // namespace tg
