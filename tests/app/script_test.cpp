/*
 * Checks how text becomes commands and options before any game runs. Script cases feed whole
 * scripts to parseScript and look at the verbs, arguments and line numbers that come back, or at
 * the place named in the ScriptError. Command-line cases hand argument lists to parseOptions and
 * expect filled-in RunOptions or a UsageError. One more case sends key codes through keyNameFor
 * and keyNamed, so that a name the window reports is also one a script may use.
 */
#include <gtest/gtest.h>

#include "app/runner/options.h"
#include "app/runner/script.h"
#include "engine/input/key_names.h"
#include "engine/platform/window/window.h"

namespace tg {
namespace {

TEST(ScriptParser, ReadsEveryCommandWithQuotesCommentsAndTimeOrder) {
  auto cmds = parseScript(
      "# a comment\n"
      "\n"
      "at 2 quit\n"
      "at 0.5 press Accel   # hold the throttle\n"
      "at 1 click \"current wheelie\"\n"
      "at 1 call mopo BikeControl ShiftUp\n"
      "at 1 call bikespawn bikespawn makeloading 3\n"
      "at 1.5 tilt -0.4\n"
      "at 1.5 type InputFieldname \"Ann B\"\n"
      "at 1.5 slider speedslider 0.25\r\n",
      "s.txt");
  // Ten script lines give eight commands, as the comment and the blank line give none. ASSERT
  // stops the test here because the indexes below would run past a shorter list.
  ASSERT_EQ(cmds.size(), 8u);
  EXPECT_EQ(cmds[0].verb, ScriptVerb::Press);
  EXPECT_EQ(cmds[0].args, (std::vector<std::string>{"Accel"}));
  EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"current wheelie"}));
  // Commands with the same time keep their file order: at 1 the click is index 1 and the two calls
  // are 2 and 3. The second call has one argument after the operation, which makes four.
  EXPECT_EQ(cmds[3].args.size(), 4u);
  EXPECT_EQ(cmds[5].args[1], "Ann B");
  // The slider line ends in \r\n, so this also shows that the carriage return stays out of the
  // last argument.
  EXPECT_EQ(cmds[6].args[1], "0.25");
  EXPECT_EQ(cmds.back().verb, ScriptVerb::Quit) << "sorted by time";
  // Lines count from 1 and include comments and blanks; sorting moves the command but not its
  // number.
  EXPECT_EQ(cmds.back().line, 3);
}

TEST(ScriptParser, RejectsBadLinesNamingTheLine) {
  const char* bad[] = {
      "press Accel",                // no time
      "at x press Accel",           // bad time
      "at -1 press Accel",          // negative time
      "at 1 jump Accel",            // unknown command
      "at 1 press",                 // missing name
      "at 1 press a b",             // too many
      "at 1 tilt left",             // not a number
      "at 1 slider s high",         // not a number
      "at 1 click \"open quote",    // unclosed quote
      "at 1 call mopo BikeControl", // missing operation
      "at 1 quit now",              // quit takes nothing
      "at nan press Accel",         // not a time at all
      "at inf quit",                // never reached
      "at 1e7 quit",                // past any allowed run
      "at 1 tilt nan",              // not a number
      "at 1 slider s -inf",         // not a number
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    std::string text = std::string("at 0 quit\n") + line + "\n";
    try {
      parseScript(text, "demo.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("demo.txt:2:"), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptParser, KeyCommandsNameARealKeyInAnyCase) {
  auto cmds = parseScript("at 1 key P\nat 1 hold Up\nat 2 unhold F11\n", "k.txt");
  ASSERT_EQ(cmds.size(), 3u);
  // The stored argument is the lower-case key name, not the text as typed.
  EXPECT_EQ(cmds[0].args[0], "p");
  EXPECT_EQ(cmds[1].args[0], "up");
  EXPECT_EQ(cmds[2].args[0], "f11");
  // Accel is fine for press in the first test but is no key, so hold must refuse it.
  for (const char* line : {"at 1 key Pause", "at 1 hold Accel", "at 1 unhold f13", "at 1 key esc"}) {
    SCOPED_TRACE(line);
    try {
      parseScript(std::string("at 0 quit\n") + line + "\n", "demo.txt");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("demo.txt:2:"), std::string::npos) << m;
      EXPECT_NE(m.find("no key"), std::string::npos) << m;
    }
  }
}

TEST(ScriptParser, EveryKeyTheWindowReportsCanBeScripted) {
  // SDL key codes: printable characters, then scan codes with bit 30 set.
  int named = 0;
  for (int base : {0, 1 << 30})
    for (int code = base; code < base + 512; ++code)
      if (std::string k = keyNameFor(code); !k.empty()) {
        ++named;
        EXPECT_EQ(keyNamed(k), k) << code;
      }
  // Unnamed codes are skipped above, so without this count a keyNameFor that named nothing would
  // pass.
  EXPECT_GT(named, 60);
}

TEST(CommandLine, ParsesTheContractAndRejectsBadArguments) {
  RunOptions o = parseOptions({"--headless", "--scene", "3", "--seed", "9", "--fps", "50",
                               "--frames", "10", "--set", "i:coins=5000", "--set", "f:myrecord=12.5",
                               "--set", "s:myname=Ann", "--watch", "mopo:BikeControl", "--watch",
                               "Canvas"});
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene.index, 3);
  EXPECT_EQ(*o.seed, 9u);
  EXPECT_EQ(o.sets.size(), 3u);
  EXPECT_EQ(o.sets[1].kind, 'f');
  EXPECT_EQ(o.sets[1].key, "myrecord");
  EXPECT_EQ(o.watches[0].component, "BikeControl");
  // --scene fills the index from a number and the name from other text.
  EXPECT_EQ(parseOptions({"--scene", "demo_Select"}).scene.name, "demo_Select");

  const std::vector<std::vector<std::string>> bad = {
      {"--scene"}, {"--fps", "0"}, {"--frames", "ten"}, {"--set", "x:coins=1"},
      {"--set", "i:coins=abc"}, {"--set", "f:r=1.5x"}, {"--set", "i:=3"}, {"--watch", ":X"},
      {"--bogus"}, {"--seconds", "1", "--frames", "2"}, {"--headless", "--screenshot", "a.png"}};
  for (auto& args : bad) {
    SCOPED_TRACE(args[0]);
    EXPECT_THROW(parseOptions(args), UsageError);
  }

  // Values from_chars reads but the run cannot use, or that would wrap when narrowed.
  const std::vector<std::vector<std::string>> outOfRange = {
      {"--seconds", "nan"},         {"--seconds", "inf"},          {"--seconds", "-1"},
      {"--seconds", "1e300"},       {"--fps", "4294967296"},       {"--fps", "100000"},
      {"--scene", "4294967297"},    {"--frames", "4294967296"},    {"--bench-frames", "4294967296"},
      {"--set", "f:x=1e-40"},       {"--set", "f:x=nan"},          {"--set", "f:x=1e39"},
      {"--set", "i:x=4294967296"}};
  // 4294967296 is 2^32 and becomes 0 in 32 bits, and 4294967297 would quietly pick scene 1. 1e39
  // is above the largest float, about 3.4e38, and 1e-40 is below the smallest normal one.
  for (auto& args : outOfRange) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    try {
      parseOptions(args);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(args[0]), std::string::npos) << e.what();
    }
  }
  // The accepted side of the same limits: the lowest 32-bit integer, a float just under the
  // maximum, zero seconds, and an fps of 10000 where 100000 is refused.
  RunOptions edges = parseOptions({"--set", "f:a=-0", "--set", "f:b=3.4e38", "--set",
                                   "i:c=-2147483648", "--seconds", "0", "--fps", "10000"});
  EXPECT_EQ(edges.sets[1].floatValue, 3.4e38f);
  EXPECT_EQ(edges.sets[2].intValue, -2147483648);
  EXPECT_EQ(edges.fps, 10000);
}

}  // namespace
}  // namespace tg
