/*
 * Checks the desktop and fake platform services by what they return, launch or write. Work that
 * touches the disk runs in a directory made for each test, where a test writes input, calls the
 * code and reads the result back. The web address rule comes first because the browser and the
 * links loader are then expected to refuse the same kinds of text. The desktop browser gets a
 * recording launcher, so its test starts no program, while the detached launch test starts real
 * processes. The last tests take whole service bundles and reach the concrete types behind the
 * interfaces by dynamic_cast.
 */
#include "engine/platform/services/services.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../support/temp_dir.h"
#include "engine/platform/services/web_address.h"

namespace tg {
namespace {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next call reads it. The parent folder must already exist, because ofstream creates files but
  // no folders.
  void write(const fs::path& file, const std::string& text) const { std::ofstream(file) << text; }

  // Must stay above dir: members are initialised in declaration order, and dir copies its path
  // from tmp.
  tg::testing::TempDir tmp{"tg-services"};
  const fs::path dir = tmp.path();
};

// A file that can't be opened gives an empty list, so an absent file shows up as a wrong line
// count and not as an exception. A last line without a newline still counts as a line.
std::vector<std::string> readLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Returns the message of a runtime_error, or a fixed text when nothing was thrown, so that a
// search in the result fails with readable output. An exception of another type passes through and
// fails the test in gtest.
std::string thrownMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(WebAddress, AcceptsOnlyAbsoluteHttpAddresses) {
  // These show what has to stay allowed: upper case in scheme and host, a port, user info, a
  // bracketed IPv6 host, a numeric host, percent escapes, and punctuation that a shell would treat
  // specially.
  const std::vector<std::string> good = {
      "https://twistgrip.example/",
      "http://twistgrip.example",
      "https://twistgrip.example/store?id=com.twistgrip&hl=en#top",
      "HTTPS://Twistgrip.Example/Page",
      "https://twistgrip.example:8443/a%20b",
      "https://user@twistgrip.example/",
      "https://[2001:db8::1]/",
      "https://192.0.2.7/path/(x)!$&'*+,;=~",
  };
  // Grouped by reason: no http or https scheme, a leading dash that a program could read as an
  // option, an empty or dash-led host, then blanks, control bytes, non-ASCII bytes, quotes and
  // brackets, a percent sign without two hex digits, and excessive length. The explicit length 28
  // keeps the NUL in the string (26 characters, NUL, x); without it the text would end at the NUL
  // and be a valid address.
  const std::vector<std::string> bad = {
      "",
      "twistgrip.example",
      "/home/player/file.html",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "ftp://twistgrip.example/",
      "mailto:maker@twistgrip.example",
      "-https://twistgrip.example/",
      "--help",
      "https:/twistgrip.example",
      "https://",
      "https:///path",
      "https://:80/",
      "https://@/",
      "https://[]/",
      "https://-x.example/",
      " https://twistgrip.example/",
      "https://twistgrip.example/a b",
      "https://twistgrip.example/\n--new-window",
      "https://twistgrip.example/\t",
      std::string("https://twistgrip.example/\0x", 28),
      "https://twistgrip.example/\x7f",
      "https://twistgrip.example/\xc3\xa4",
      "https://twistgrip.example/\"quoted\"",
      "https://twistgrip.example/<tag>",
      "https://twistgrip.example/$(reboot)`x`",
      "https://twistgrip.example/50%",
      "https://twistgrip.example/%zz",
      "https://twistgrip.example/" + std::string(5000, 'a'),
  };
  for (const std::string& url : good) EXPECT_TRUE(isWebAddress(url)) << url;
  for (const std::string& url : bad) EXPECT_FALSE(isWebAddress(url)) << url;
}

// Four addresses are opened but two launches are expected, which proves that the refused ones
// don't reach the launcher at all. The exact argument lists also show that the address travels as
// one separate argument.
TEST(DesktopBrowser, HandsOnlyCheckedAddressesToXdgOpen) {
  std::vector<std::vector<std::string>> launched;
  // Captured by reference, so changing it later changes what the launcher answers on the next
  // call.
  bool launcherAnswer = true;
  DesktopBrowser browser([&](const std::vector<std::string>& args) {
    launched.push_back(args);
    return launcherAnswer;
  });

  EXPECT_TRUE(browser.open("https://twistgrip.example/store"));
  EXPECT_FALSE(browser.open("file:///etc/passwd"));
  EXPECT_FALSE(browser.open("-https://twistgrip.example/"));
  launcherAnswer = false;
  // The address is valid and the launcher does run, but its failure must come back as the result
  // of open.
  EXPECT_FALSE(browser.open("https://twistgrip.example/site"));

  const std::vector<std::vector<std::string>> expected = {
      {"xdg-open", "https://twistgrip.example/store"},
      {"xdg-open", "https://twistgrip.example/site"},
  };
  EXPECT_EQ(launched, expected);
}

TEST(LaunchDetached, StartsWithoutShellAndLeavesNoChild) {
  EXPECT_TRUE(launchDetached({"true", "https://twistgrip.example/"}));
  // The program was double-forked: nothing is left for us to reap.
  errno = 0;
  // With WNOHANG, waitpid returns 0 while a child is still running and the child's pid when one
  // has ended. Only -1 with ECHILD means that the process has no children, so both values are
  // checked. A child left behind by another test in the same process would break this too.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  // No shell: the whole text is one program name, which does not exist.
  EXPECT_FALSE(launchDetached({"true; echo hello"}));
  // The false result shows that a failure to start the program is reported back to the caller,
  // although the launch is detached.
  EXPECT_FALSE(launchDetached({"tg-no-such-program-here"}));
  // An empty argument list has no program name to run and must be refused, as must an empty name.
  EXPECT_FALSE(launchDetached({}));
  EXPECT_FALSE(launchDetached({""}));
}

// Adds nothing to TempDir; gtest takes the suite name from the fixture class, so this groups the
// analytics tests under their own name.
class AnalyticsFile : public TempDir {};

TEST_F(AnalyticsFile, PastTheSizeLimitTheFileMovesAsideAndANewOneStarts) {
  std::ostringstream warnings;
  const AnalyticsParams p = {{"coins", 12345}};
  {
    // The limit is 300 bytes and a line takes about 80, so three lines fit (about 240) and a
    // fourth would pass the limit. Ten events therefore split 3 + 3 + 3 + 1, with the last one
    // alone in the current file.
    DesktopAnalytics analytics(dir, warnings, 300);
    for (int i = 0; i < 10; ++i) analytics.event("doublecoins", p);
  }
  const auto current = readLines(dir / "analytics.jsonl"), older = readLines(dir / "analytics.1.jsonl");
  EXPECT_FALSE(current.empty());
  EXPECT_FALSE(older.empty());
  // Both files must stay within the limit, so the move has to happen before the line that would
  // exceed it is written, not after.
  EXPECT_LE(fs::file_size(dir / "analytics.jsonl"), 300u);
  EXPECT_LE(fs::file_size(dir / "analytics.1.jsonl"), 300u);
  for (const auto& line : older) EXPECT_EQ(nlohmann::json::parse(line).at("event"), "doublecoins");
  // A later run adds to the current file until it too is full.
  const auto before = current.size();
  // The temporary object stands for a second run of the game. Its short line still fits beside the
  // one already there, so the current file must grow to two lines; starting a new file here would
  // leave one.
  DesktopAnalytics(dir, warnings, 300).event("restart", {});
  ASSERT_EQ(before, 1u) << "ten lines of about 80 bytes fill three files of three";
  EXPECT_EQ(readLines(dir / "analytics.jsonl").size(), 2u);
  // Moving a full file aside is normal work and must not produce a warning.
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(AnalyticsFile, WritesOneParseableJsonLinePerEvent) {
  const fs::path dataDir = dir / "nested" / "twistgrip";  // created on first event
  std::ostringstream warnings;
  {
    DesktopAnalytics analytics(dataDir, warnings);
    analytics.event("bikesiin", {{"coinssei", 1500}, {"bike", 3}});
    analytics.event("rankinglistaan", {{"rankinglistaan", std::string()}});
    analytics.event("playday", {});
    // Not every byte from the game is valid UTF-8; the event still counts.
    analytics.event("tracks", {{"track", 12}, {"name", std::string("bad\xff\nline")}});
    // Written and flushed before the object goes away.
    EXPECT_EQ(readLines(dataDir / "analytics.jsonl").size(), 4U);
  }
  // A new object on the same folder must append: four lines from before plus this one make five.
  // Truncating on open would leave one.
  DesktopAnalytics(dataDir, warnings).event("restart", {{"restart", std::string()}});

  const std::vector<std::string> lines = readLines(dataDir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5U);
  std::vector<nlohmann::json> events;
  // parse throws on malformed JSON, which includes invalid UTF-8, so the event with the 0xff byte
  // must have been repaired when written. Its newline must have been escaped as well, or the line
  // count above would be higher.
  for (const std::string& line : lines) events.push_back(nlohmann::json::parse(line));

  // regex_match has to match the whole text, so the time must be UTC with exactly three fractional
  // digits and a closing Z.
  const std::regex isoUtc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const nlohmann::json& e : events) {
    EXPECT_TRUE(std::regex_match(e.at("time").get<std::string>(), isoUtc)) << e.dump();
    EXPECT_TRUE(e.at("params").is_object()) << e.dump();
  }
  EXPECT_EQ(events[0].at("event"), "bikesiin");
  EXPECT_EQ(events[0].at("params"), nlohmann::json({{"coinssei", 1500}, {"bike", 3}}));
  // The JSON library treats 3 and 3.0 as equal, so the comparison above would let a floating-point
  // value through; the stored type is checked separately.
  EXPECT_TRUE(events[0]["params"]["bike"].is_number_integer());
  EXPECT_EQ(events[1].at("params"), nlohmann::json({{"rankinglistaan", ""}}));
  // An event without parameters is written with an empty object, not null, so a reader can treat
  // params alike on each line.
  EXPECT_EQ(events[2].at("params"), nlohmann::json::object());
  EXPECT_EQ(events[3].at("params").at("track"), 12);
  EXPECT_EQ(events[4].at("event"), "restart");
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(AnalyticsFile, UnwritableFileWarnsOnceAndNeverThrows) {
  // An ordinary file sits where the folder should be, so creating the folder fails whatever rights
  // the user running the test has.
  write(dir / "blocker", "a file where the data folder should be");
  std::ostringstream warnings;
  DesktopAnalytics analytics(dir / "blocker", warnings);

  EXPECT_NO_THROW(analytics.event("shadows", {{"shadows", std::string()}}));
  EXPECT_NO_THROW(analytics.event("sharee", {{"sharee", std::string()}}));

  const std::string text = warnings.str();
  EXPECT_NE(text.find("analytics"), std::string::npos) << text;
  // Two events fail but one newline is expected: the first failure warns and the second stays
  // silent, so a long game doesn't flood the output.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

class LinksFile : public TempDir {};

TEST_F(LinksFile, ShippedFileLoadsWebAddresses) {
  // Reads the real file from the source tree, not the temporary directory, so a bad edit to that
  // file fails here. TG_SOURCE_DIR has to be defined by the build.
  const Links links = loadLinks(fs::path(TG_SOURCE_DIR) / "content" / "config" / "links.json");
  for (const std::string* url : {&links.store, &links.developer, &links.social, &links.site}) {
    EXPECT_TRUE(isWebAddress(*url)) << *url;
  }
  // Two keys with the same address would pass the loop above, so this pair is compared directly.
  EXPECT_NE(links.store, links.social);
}

TEST_F(LinksFile, ReadsEveryKey) {
  // The extra key with a numeric value must be ignored, and plain http is accepted beside https.
  write(dir / "links.json", R"({"store": "https://a.example/s", "developer": "https://a.example/d",
                                  "social": "http://a.example/f", "site": "https://a.example/",
                                  "comment": 1})");
  const Links links = loadLinks(dir / "links.json");
  EXPECT_EQ(links.store, "https://a.example/s");
  EXPECT_EQ(links.developer, "https://a.example/d");
  EXPECT_EQ(links.social, "http://a.example/f");
  EXPECT_EQ(links.site, "https://a.example/");
}

TEST_F(LinksFile, BadFilesFailNamingFileOrKey) {
  // The three keys other than store, without braces, so a case can put its own store value in
  // front and be wrong in that one place.
  const std::string good =
      R"x("developer": "https://a.example/d", "social": "https://a.example/f", "site": "https://a.example/")x";
  struct Case {
    const char* file;
    std::string text;  // not written when empty
    // Text that the error message must contain besides the file name: the quoted key when a single
    // value is wrong, or the file name again when the file as a whole can't be used.
    std::string mentions;
  };
  // The raw strings use the delimiter x because alert(1) followed by a quote would end a plain raw
  // string early.
  const std::vector<Case> cases = {
      {"absent.json", "", "absent.json"},
      {"broken.json", R"x({"store": )x", "broken.json"},
      {"list.json", R"x(["https://a.example/"])x", "list.json"},
      {"scheme.json", R"x({"store": "javascript:alert(1)", )x" + good + "}", "\"store\""},
      {"file.json",
       R"x({"store": "https://a.example/", "developer": "file:///etc/passwd", "social": "https://a.example/f", "site": "https://a.example/"})x",
       "\"developer\""},
      {"missing.json",
       R"x({"store": "https://a.example/", "developer": "https://a.example/d", "social": "https://a.example/f"})x",
       "\"site\""},
      {"number.json", R"x({"store": 7, )x" + good + "}", "\"store\""},
  };
  for (const Case& c : cases) {
    // A case with empty text leaves its file uncreated, which is how the absent file is tested.
    if (!c.text.empty()) write(dir / c.file, c.text);
    const std::string message = thrownMessage([&] { loadLinks(dir / c.file); });
    EXPECT_NE(message.find(c.mentions), std::string::npos) << c.file << ": " << message;
    EXPECT_NE(message.find(c.file), std::string::npos) << c.file << ": " << message;
  }
}

// An absolute XDG path wins, and then home isn't needed. A relative, empty or null XDG path is
// skipped in favour of .local/share under home; with neither usable the function throws instead of
// inventing a folder.
TEST(DataDir, FollowsXdgThenHome) {
  EXPECT_EQ(dataDirFor("/xdg/data", "/home/p"), fs::path("/xdg/data/twistgrip"));
  EXPECT_EQ(dataDirFor("relative/data", "/home/p"), fs::path("/home/p/.local/share/twistgrip"));
  EXPECT_EQ(dataDirFor("", "/home/p"), fs::path("/home/p/.local/share/twistgrip"));
  EXPECT_EQ(dataDirFor(nullptr, "/home/p"), fs::path("/home/p/.local/share/twistgrip"));
  EXPECT_EQ(dataDirFor("/xdg", nullptr), fs::path("/xdg/twistgrip"));
  EXPECT_THROW(dataDirFor(nullptr, nullptr), std::runtime_error);
  EXPECT_THROW(dataDirFor("", ""), std::runtime_error);
  // The rest of this path depends on the machine, so just the last component is compared.
  EXPECT_EQ(defaultDataDir().filename(), "twistgrip");
}

TEST(PlayerSignIn, LocalAccountNameFallsBackToUser) {
  struct Row {
    // Tried first; null and empty both count as no name and lead on to envUser.
    const char* account;
    const char* envUser;
    // On success the uid 1000 comes back as text; on failure the name and the id must both be
    // empty.
    SignInResult out;
  };
  const std::vector<Row> rows = {
      {"rider", "other", {true, "rider", "1000"}}, {"", "other", {true, "other", "1000"}},
      {nullptr, "other", {true, "other", "1000"}}, {nullptr, "", {false, "", ""}},
      {nullptr, nullptr, {false, "", ""}},
  };
  for (const Row& row : rows) {
    const SignInResult got = localAccountSignIn(row.account, row.envUser, 1000);
    // gtest prints a null C string as (null), so the last row can be streamed here.
    EXPECT_EQ(got.ok, row.out.ok) << row.envUser;
    EXPECT_EQ(got.userName, row.out.userName);
    EXPECT_EQ(got.userId, row.out.userId);
  }
}

TEST(PlayerSignIn, DesktopUsesTheUid) {
  DesktopPlayerService player;
  EXPECT_FALSE(player.isSignedIn());
  const SignInResult result = player.signIn();
  EXPECT_EQ(player.isSignedIn(), result.ok);
  // Whether an account name exists depends on the machine, so both outcomes are accepted. The
  // details are checked on success, while isSignedIn must agree with the result either way.
  if (result.ok) {
    EXPECT_EQ(result.userId, std::to_string(getuid()));
    EXPECT_FALSE(result.userName.empty());
  }
}

TEST(Fakes, RecordWhatTheGameAsked) {
  Services services = Services::fake(
      {"https://a.example/s", "https://a.example/d", "https://a.example/f", "https://a.example/"});
  EXPECT_EQ(services.links.social, "https://a.example/f");

  // The cast gives a second view of the object that services owns: calls go in through the
  // interface and the record is read through the fake. On a wrong type a reference cast throws,
  // which fails the test.
  auto& browser = dynamic_cast<FakeBrowser&>(*services.browser);
  EXPECT_TRUE(services.browser->open(services.links.store));
  EXPECT_FALSE(services.browser->open("javascript:alert(1)"));
  // The refused address isn't recorded, so the fake applies an address check like the desktop
  // browser does.
  EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://a.example/s"});

  auto& clock = dynamic_cast<FakeClock&>(*services.clock);
  clock.setDay(31);
  EXPECT_EQ(services.clock->dayOfMonth(), 31);
  EXPECT_THROW(clock.setDay(0), std::out_of_range);
  EXPECT_THROW(clock.setDay(32), std::out_of_range);
  // The two rejected days must leave the earlier value of 31 in place.
  EXPECT_EQ(services.clock->dayOfMonth(), 31);
  clock.setDate({2028, 2, 29});
  EXPECT_EQ(services.clock->today(), (CalendarDate{2028, 2, 29}));
  // 29 February exists in 2028, a leap year, but not in 2026, so the fake checks the whole date
  // and not just the range of the day.
  EXPECT_THROW(clock.setDate({2026, 2, 29}), std::out_of_range);
  EXPECT_THROW(clock.setDate({2026, 13, 1}), std::out_of_range);
  EXPECT_EQ(services.clock->dayOfMonth(), 29);

  auto& analytics = dynamic_cast<FakeAnalytics&>(*services.analytics);
  services.analytics->event("doublecoins", {{"coins", 250}});
  services.analytics->event("invitee", {{"invitee", std::string()}});
  const std::vector<RecordedEvent> expected = {{"doublecoins", {{"coins", 250}}},
                                               {"invitee", {{"invitee", std::string()}}}};
  EXPECT_EQ(analytics.events(), expected);

  auto& player = dynamic_cast<FakePlayerService&>(*services.player);
  // The answer is set before the call that returns it, so a test can script a refusal followed by
  // a success.
  player.setAnswer({false, "", ""});
  EXPECT_FALSE(services.player->signIn().ok);
  EXPECT_FALSE(services.player->isSignedIn());
  player.setAnswer({true, "rider", "42"});
  const SignInResult result = services.player->signIn();
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.userName + result.userId, "rider42");
  EXPECT_TRUE(services.player->isSignedIn());
  // The refused attempt counts as well: one failure and one success make two.
  EXPECT_EQ(player.attempts(), 2);

  auto& adverts = dynamic_cast<FakeAdverts&>(*services.adverts);
  EXPECT_FALSE(services.adverts->started());
  services.adverts->start();
  EXPECT_TRUE(services.adverts->started());
  EXPECT_EQ(adverts.starts(), 1);
}

TEST(Services, DesktopBundleUsesTheConfig) {
  // A fixed path that must not exist beforehand, since the last check would fail on a folder left
  // there by something else.
  const ServiceConfig config{
      "/tmp/tg-data-never-written",
      {"https://a.example/s", "https://a.example/d", "https://a.example/f", "https://a.example/"}};
  Services services = Services::desktop(config);
  EXPECT_EQ(services.links.developer, "https://a.example/d");
  EXPECT_EQ(dynamic_cast<DesktopAnalytics&>(*services.analytics).file(),
            fs::path("/tmp/tg-data-never-written/analytics.jsonl"));
  EXPECT_NE(dynamic_cast<DesktopBrowser*>(services.browser.get()), nullptr);
  // Only a refused address is opened here, so the real launcher doesn't start a browser on the
  // test machine.
  EXPECT_FALSE(services.browser->open("file:///etc/passwd"));
  // This is the real clock, so nothing narrower than the range of a day can be checked.
  const int day = services.clock->dayOfMonth();
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 31);
  EXPECT_FALSE(services.adverts->started());
  services.adverts->start();
  EXPECT_TRUE(services.adverts->started());
  EXPECT_FALSE(fs::exists(config.dataDir));  // nothing written until an event is sent
}

}  // namespace
}  // namespace tg
