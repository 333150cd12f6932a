/*
 * Drives the garage menu component by number and checks which panels move, which keys are saved
 * and which other components are called. The fixture builds a whole garage scene as JSON, with
 * counting probes registered in place of the neighbouring components. A test starts scene 0, sets
 * the menu's number, calls its show or hide operation through the registry, then reads positions,
 * widgets, probes and the save store. Panels are hidden by parking them far away on x, so a local
 * position tells whether one is on show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/context.h"
#include "engine/content/registry.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_catalogue.h"
#include "game/shell/showoptions2.h"
#include "game/shell/stats_screen.h"
#include "shell_fixture.h"

namespace tg {
namespace {

// Stand-in for another subsystem's component: the fields the menu writes and one counter
// for every operation it calls, with the track number seen at each call.
template <int Tag>
struct Probe : Component {
  // working starts at 1 so that a 0 can only come from the menu writing it.
  int mopo = 0, working = 1, moponumero = 0, maanumero = 0;
  int calls = 0;
  std::vector<int> numbersAtCall;
  // Storing the number at the moment of the call makes order testable: a row renumbered after its
  // check would leave its old number in the list.
  void hit() {
    ++calls;
    numbersAtCall.push_back(maanumero);
  }
  // All five operation names lead to the same counter, so calls tells how many operations ran but
  // not which. Tag has no use in the body; it only makes each probe a separate type that can be
  // registered under its own name.
  static void reflect(TypeBuilder<Probe>& t) {
    t.field("mopo", &Probe::mopo).field("working", &Probe::working).field("moponumero", &Probe::moponumero)
        .field("maanumero", &Probe::maanumero)
        .op("check", &Probe::hit).op("checkprize", &Probe::hit).op("clearprizes", &Probe::hit)
        .op("loadpartss", &Probe::hit).op("calculatepowers3", &Probe::hit);
  }
};
using Preview = Probe<0>;
using Card = Probe<1>;
using Paint = Probe<2>;
using Parts = Probe<3>;
using Sale = Probe<4>;
using Track = Probe<5>;
using Achievement = Probe<6>;

// Level rows carry their track button on a child; achievement rows are the component's own object.
std::string rows(const char* type, int n, int firstNumber, bool onChild) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    // Only row 0 gets firstNumber. The others get 500 + i, for example 600 for row 100, a value
    // the menu's own numbering from 2 to 100 cannot produce, so an untouched row is easy to tell.
    std::string c = std::string(R"("components": [{"type": ")") + type + R"(", "maanumero": )" +
                    std::to_string(i == 0 ? firstNumber : 500 + i) + "}]";
    // The component goes either on a "button" child or on the row itself, and the tests reach it
    // by the same path.
    out += std::string(i ? ", " : "") +
           (onChild ? R"({"name": "row", "children": [{"name": "button", )" + c + "}]}"
                    : R"({"name": "row", )" + c + R"(, "children": [{"name": "reward"}]})");
  }
  return out;
}

// x 9990 is the parked position, so a panel found at the origin or at an anchor must have been
// moved by the menu.
std::string panel(const char* name) { return std::string(R"({"name": ")") + name + R"(", "position": [9990, 0, 0]})"; }

// The generated panels, buttons and texts each end in a comma because fixed objects follow them in
// the Canvas list. Putting them last would break the JSON.
std::string garageScene() {
  std::string panels;
  for (const char* p : {"levelwindow", "levelwindow2", "levelmenu", "statspohja", "kustompohja", "partsmenu",
                        "partsmenu2", "paintmenu", "drivermenu", "upgradeskehys", "mopoinfomenu", "myachwindow",
                        "mystatswindow", "rankingwindow", "shopmenu", "namemenu", "settingsmenu"})
    panels += panel(p) + ",\n";
  std::string series;
  for (int i = 1; i <= 5; ++i)
    series += R"({"name": "seriesbutton)" + std::to_string(i) + R"(", "components": [{"type": "Button"}]},)";
  std::string texts;
  for (const char* t : {"driftingrecord", "wheelie record", "endo record", "max wheeliespeed", "total wheelie",
                        "time record4", "time record5", "time record3", "time record6", "nametext"})
    texts += std::string(R"({"name": ")") + t + R"(", "components": [{"type": "Text"}]},)";
  // Start values are chosen to differ from the expected results. The preview and the card show
  // bike 6 while the paint component holds 2, the back button sprites are "none", the anchors all
  // have different positions, and the list panels hold an inactive child that the menu must switch
  // on. The 101 level rows and 52 achievement rows go past the 100 and 50 that the menu handles.
  return R"({"objects": [
    {"name": "Main Camera", "children": [{"name": "glow"}]},
    {"name": "camerapivot", "position": [1, 2, 3]},
    {"name": "iapcamera", "children": [{"name": "shopcam"}]},
    {"name": "sound1", "components": [{"type": "AudioSource", "playOnAwake": false},
      {"type": "sound1", "buttonpush": "click"}]},
    {"name": "renderplace", "components": [{"type": "rendercamera", "mopo": 6}]},
    {"name": "mopo33", "components": [{"type": "rendertiedot", "mopo": 6}]},
    {"name": "savepaintbutton", "components": [{"type": "sliderpaintchange", "moponumero": 2}]},
    {"name": "savepartsbutton", "components": [{"type": "saveparts"}]},
    {"name": "bikespawn", "components": [{"type": "bikespawn", "loadingicon": "ui/loading"}]},
    {"name": "Canvas", "children": [
      )" + panels + series + texts + R"(
      {"name": "sellmenu", "position": [9990, 0, 0], "components": [{"type": "sellmenu"}]},
      {"name": "dailyrankingmenu", "position": [99990, 0, 0], "children": [{"name": "table", "active": false}]},
      {"name": "Viewportachi", "children": [{"name": "list", "active": false}]},
      {"name": "dailystats", "children": [{"name": "today", "active": false}]},
      {"name": "menuparent", "position": [-300, 40, 0]},
      {"name": "menuparent3", "position": [-310, 50, 0]},
      {"name": "menuparent5", "position": [-320, 60, 0]},
      {"name": "menuparent5b", "position": [-330, 70, 0]},
      {"name": "mopoinfopaikka", "position": [400, -30, 0]},
      {"name": "primarybackbutton", "components": [{"type": "Image", "sprite": "none"}]},
      {"name": "primarybackbutton2", "components": [{"type": "Image", "sprite": "none"}]},
      {"name": "InputFieldname", "components": [{"type": "InputField", "text": "Ann Rider"}]},
      {"name": "contentlevels", "position": [0, -800, 0], "children": [)" + rows("selecttrack", 101, 1, true) + R"(]},
      {"name": "contentachi", "children": [)" + rows("achi", 52, 0, false) + R"(]},
      {"name": "menubutton", "components": [{"type": "showoptions2", "contentlevels": "Canvas/contentlevels",
        "contentachi": "Canvas/contentachi", "yellow": "lit", "arrowback": "arrow", "empty": "blank",
        "playerhelper1a": "ui/garage/playerhelper1a"}]},
      {"name": "closebuttonparent", "children": [{"name": "closebutton",
        "components": [{"type": "showoptions2", "shownumber": 9}]}]}]}
  ]})";
}

// The constructor only prepares content and type replacements. Each test calls start itself, so it
// can fill the save store before the scene runs.
struct GarageMenuTest : ::testing::Test, testing::ShellFixture {
  GarageMenuTest() {
    content.templ("ui/loading", R"({"name": "loadingicon"})");
    content.templ("ui/garage/playerhelper1a", R"({"name": "playerhelper1a"})");
    for (const char* w : {"endless", "endless2", "endless3", "endless4", "endless5", "endless6"})
      content.templ(w, R"({"name": "piece"})");
    // Every path in the catalogue gets a bare object as its template, so the tests do not depend
    // on which bike index is saved.
    const BikeCatalogue catalogue = BikeCatalogue::load(content.dir() / "config" / "bikes.json");
    for (const auto& bike : catalogue.bikes())
      content.templ(bike.path, R"({"name": "bike"})");
    content.scene("0", garageScene());
    // An empty scene 1 is enough as the target of the start actions, since only the scene index is
    // checked after the load.
    content.scene("1", R"({"objects": []})");
    // The scene names its components by string, so replacing the types under those names is what
    // makes it build probes instead of the real ones.
    extraTypes = [](TypeRegistry& r) {
      r.replace<Preview>("rendercamera");
      r.replace<Card>("rendertiedot");
      r.replace<Paint>("sliderpaintchange");
      r.replace<Parts>("saveparts");
      r.replace<Sale>("sellmenu");
      r.replace<Track>("selecttrack");
      r.replace<Achievement>("achi");
    };
  }
  showoptions2& menu() { return component<showoptions2>("menubutton"); }
  // The operation takes no argument and picks its case from shownumber, so the number has to be
  // set before the call. The same holds for close.
  void open(int n) {
    menu().shownumber = n;
    call("menubutton", "showoptions2", "showopti");
  }
  void close(int n) {
    menu().shownumber = n;
    call("menubutton", "showoptions2", "hideoptions");
  }
  Vec3 at(const char* name) { return find(name)->localPosition(); }
  template <class T>
  T& probe(const char* name) {
    // There is no null check here, so the named object must exist and carry a component of exactly
    // type T.
    return *find(name)->get<T>();
  }
  // Clicks are counted from the audio voices by clip name. "click" is the buttonpush value of the
  // sound1 component in the scene.
  int clicks() {
    int n = 0;
    for (const VoiceInfo& v : game->audio().voices()) n += v.clip == "click";
    return n;
  }
  // find returns a single object, so spotting a second copy of a hint or icon needs this walk over
  // the whole scene.
  int countNamed(const char* name) {
    int n = 0;
    scene().forEachObject([&](Object* o) { n += o->name() == name; });
    return n;
  }
};

// A missing key and a stored zero do not always read alike. The missing drift record prints 0, a
// wheelie record stored as 0 prints no number, and the missing challenge keys print a dash.
TEST(StatisticsLines, ZeroRecordsAndAbsentKeysReadAsTheScreenShowsThem) {
  auto st = SaveStore::inMemory();
  st->setFloat("myrecord", 0);
  struct Row {
    const char* object;
    const char* text;
  };
  const Row empty[] = {{"driftingrecord", "Drifting record: 0M."},
                       {"wheelie record", "Wheelie record: M."},
                       {"endo record", "Endo record: M."},
                       {"max wheeliespeed", "Max wheelie speed: Km/h"},
                       {"total wheelie", "Total wheelies: KM."},
                       {"time record4", "City challenge Record: -"},
                       {"time record5", "Timeattack: -"},
                       {"time record3", "Lava Challenge Record: -"},
                       {"time record6", "Checkpoints: -"}};
  for (const Row& r : empty) EXPECT_EQ(statisticsLine(r.object, *st), r.text) << r.object;

  // Distances are shown as whole numbers: 152.5 becomes 153 and 7.4 becomes 7. A total of 0.4
  // rounds to 0 and so prints no number at all. The stored 0 for challengerecord gives an empty
  // value instead of the dash of a missing key.
  st->setInt("driftmeter", 1234);
  st->setFloat("myrecord", 152.5f);
  st->setFloat("myrecord2", 7.4f);
  st->setInt("fastest", 141);
  st->setFloat("totalwheelies", 0.4f);
  st->setInt("challengerecord", 0);
  st->setInt("timeattack", 95);
  st->setInt("lavachallengerecord", 12);
  st->setInt("citymaali", 3);
  const Row set[] = {{"driftingrecord", "Drifting record: 1234M."},
                     {"wheelie record", "Wheelie record: 153M."},
                     {"endo record", "Endo record: 7M."},
                     {"max wheeliespeed", "Max wheelie speed: 141Km/h"},
                     {"total wheelie", "Total wheelies: KM."},
                     {"time record4", "City challenge Record: "},
                     {"time record5", "Timeattack: 95 S."},
                     {"time record3", "Lava hallenge Record: 12"},
                     {"time record6", "Checkpoints: 3"}};
  for (const Row& r : set) EXPECT_EQ(statisticsLine(r.object, *st), r.text) << r.object;
}

// Number 5 puts its own window at the origin and parks the others. The y of 150 on the parked
// panels shows that the menu moved them, because they start at y 0.
TEST_F(GarageMenuTest, StatisticsButtonFillsTheScreenAndShowsIt) {
  start(0, [](SaveStore& st) { st.setFloat("myrecord", 61.2f); });
  open(5);
  EXPECT_EQ(find("wheelie record")->get<Text>()->text, "Wheelie record: 61M.");
  EXPECT_EQ(find("time record6")->get<Text>()->text, "Checkpoints: -");
  EXPECT_EQ(at("mystatswindow"), Vec3(0, 0, 0));
  EXPECT_EQ(at("paintmenu"), Vec3(99990, 150, 0));
  EXPECT_EQ(at("statspohja"), Vec3(9990, 150, 0));
  EXPECT_EQ(at("camerapivot"), Vec3(0.13f, -4.429f, 40.31f));
  EXPECT_FALSE(find("glow")->activeSelf()) << "the camera's child goes off";
  EXPECT_EQ(find("primarybackbutton")->get<Image>()->sprite, "lit");
  EXPECT_EQ(find("primarybackbutton2")->get<Image>()->sprite, "arrow");
  EXPECT_EQ(clicks(), 1);
  close(5);
  EXPECT_EQ(at("mystatswindow"), Vec3(9990, 0, 0));
}

// The first press is recognised by the missing "firstpress" key, so the store is left empty here.
TEST_F(GarageMenuTest, FirstPlayPressShowsTheHintOnceAndLeavesOnlyTheFirstSeries) {
  start(0);
  open(1);
  EXPECT_EQ(store().getInt("firstpress"), 1);
  EXPECT_EQ(countNamed("playerhelper1a"), 1);
  EXPECT_EQ(find("playerhelper1a")->parent(), find("Canvas"));
  EXPECT_EQ(at("playerhelper1a"), Vec3(0, 0, 0));
  EXPECT_TRUE(find("seriesbutton1")->get<Button>()->interactable);
  for (const char* b : {"seriesbutton2", "seriesbutton3", "seriesbutton4", "seriesbutton5"})
    EXPECT_FALSE(find(b)->get<Button>()->interactable) << b;
  EXPECT_EQ(at("levelwindow"), Vec3(0, 0, 0));
  // Nothing was saved under "mopo", so the 6 can only have come from the preview component.
  EXPECT_EQ(store().getInt("mopo"), 6) << "the bike on show";

  // The buttons are switched back on by hand, so that a second press disabling them again would be
  // noticed.
  for (const char* b : {"seriesbutton2", "seriesbutton3", "seriesbutton4", "seriesbutton5"})
    find(b)->get<Button>()->interactable = true;
  open(1);
  EXPECT_EQ(countNamed("playerhelper1a"), 1) << "later presses add no hint";
  EXPECT_TRUE(find("seriesbutton3")->get<Button>()->interactable);
}

// What counts is that the key exists, not its value.
TEST_F(GarageMenuTest, PlayOnAnOldInstallationShowsNoHint) {
  start(0, [](SaveStore& st) { st.setInt("firstpress", 0); });
  open(1);
  EXPECT_EQ(countNamed("playerhelper1a"), 0) << "a stored 0 is a press already made";
}

// Row i must end up with number i + 1, so row 1 gets 2 and row 99 gets 100. Row 0 and row 100 lie
// just outside the range and must stay as they were built.
TEST_F(GarageMenuTest, StuntTrackListRenumbersTwoToOneHundredBeforeEachCheck) {
  start(0);
  open(11234);
  Object* levels = find("contentlevels");
  auto track = [&](size_t i) -> Track& { return *levels->child(i)->child(0)->get<Track>(); };
  EXPECT_EQ(track(0).maanumero, 1);
  EXPECT_EQ(track(0).calls, 0) << "the first row keeps its editor value and is not checked";
  for (size_t i = 1; i <= 99; ++i) {
    EXPECT_EQ(track(i).maanumero, static_cast<int>(i + 1));
    // Comparing the whole list also proves that each row was checked exactly once.
    ASSERT_EQ(track(i).numbersAtCall, std::vector<int>{static_cast<int>(i + 1)}) << "renumbered before its check";
  }
  EXPECT_EQ(track(100).maanumero, 600) << "rows after the hundredth are left alone";
  EXPECT_EQ(track(100).calls, 0);
  EXPECT_EQ(at("levelwindow2"), Vec3(0, 0, 0));
  // The list starts at y -800, so finding it at the origin proves that closing 16 moved it.
  close(16);
  EXPECT_EQ(at("contentlevels"), Vec3(0, 0, 0)) << "the list scrolls back to the top";
  EXPECT_TRUE(find("today")->activeSelf());
}

// Rows 50 and 51 exist only to show that the checks stop after the first fifty.
TEST_F(GarageMenuTest, AchievementWindowChecksTheFirstFiftyRowsAndRunsTheTail) {
  start(0);
  open(55);
  Object* list = find("contentachi");
  for (size_t i = 0; i < 52; ++i)
    EXPECT_EQ(list->child(i)->get<Achievement>()->calls, i < 50 ? 1 : 0) << i;
  EXPECT_EQ(at("myachwindow"), Vec3(0, 0, 0));
  EXPECT_TRUE(find("list")->activeSelf());
  // The panel takes the position of the "mopoinfopaikka" object, which is (400, -30, 0) in the
  // scene.
  EXPECT_EQ(at("mopoinfomenu"), Vec3(400, -30, 0));
  EXPECT_EQ(at("camerapivot"), Vec3(-0.5f, -4.429f, 40.31f));
  EXPECT_EQ(probe<Preview>("renderplace").working, 0);
  EXPECT_EQ(at("sellmenu"), Vec3(9990, 150, 0));
}

// Each row starts afresh with world 42 and bike 3 saved. An expected 42 or 3 therefore means that
// the action left the key alone, while bike 6 means that it saved the one on show.
TEST_F(GarageMenuTest, StartActionsWriteTheirKeysAndLoadTheRide) {
  struct Row {
    int number;
    int maa;  // -1: unchanged
    int mopo;
    const char* extraKey;
    int clicks;
  };
  const Row table[] = {{9, 999, 6, nullptr, 1},       {12, 999, 6, nullptr, 1}, {13, 0, 6, "dailyevent", 1},
                       {112, 42, 6, "playerisin", 0}, {1123, 42, 3, nullptr, 1}};
  for (const Row& r : table) {
    SCOPED_TRACE(r.number);
    start(0, [](SaveStore& st) {
      st.setInt("maa", 42);
      st.setInt("mopo", 3);
    });
    // Time is stopped first, so the 1 expected below must have been set by the start action.
    game->ctx().time.timeScale = 0;
    open(r.number);
    EXPECT_EQ(game->ctx().time.timeScale, 1.0f);
    EXPECT_EQ(store().getInt("maa"), r.maa);
    EXPECT_EQ(store().getInt("mopo"), r.mopo);
    if (r.extraKey) {
      // Number 112 writes a 0, and the key test is what separates that from writing nothing.
      EXPECT_TRUE(store().hasKey(r.extraKey));
      EXPECT_EQ(store().getInt(r.extraKey), r.number == 13 ? 1 : 0);
    }
    EXPECT_EQ(countNamed("loadingicon"), 1);
    EXPECT_EQ(clicks(), r.clicks);
    // The scene changes on the next frame, so the icon and the clicks have to be counted before it
    // while the garage is still there.
    game->frames(1, 0.0);
    EXPECT_EQ(sceneIndex(), 1);
  }
}

// Number 8 opens the name panel, and number 88 saves the typed text, updates the label and closes
// the panel.
TEST_F(GarageMenuTest, NameEntrySavesTheTypedName) {
  start(0);
  open(8);
  EXPECT_EQ(at("namemenu"), Vec3(0, 0, 0));
  find("InputFieldname")->get<InputField>()->type("Rita");
  open(88);
  EXPECT_EQ(store().getString("myname"), "Rita");
  EXPECT_EQ(find("nametext")->get<Text>()->text, "Rita");
  EXPECT_EQ(at("namemenu"), Vec3(9990, 0, 0));

  // Opened again on a later start, the panel shows the saved name, ready to edit.
  find("nametext")->get<Text>()->text = "";
  // With both widgets emptied, the name seen after reopening must come from the save store.
  find("InputFieldname")->get<InputField>()->text = "";
  open(8);
  EXPECT_EQ(find("nametext")->get<Text>()->text, "Rita");
  EXPECT_EQ(find("InputFieldname")->get<InputField>()->text, "Rita");
}

// The steps run in one scene without a restart, so each number is also tested against the panels
// left by the one before: opening 4 parks the paint menu that 3 had opened.
TEST_F(GarageMenuTest, PanelsMoveToTheirAnchorsAndOtherComponentsAreReached) {
  start(0);
  open(3);
  EXPECT_EQ(probe<Paint>("savepaintbutton").moponumero, 6) << "paint works on the card's bike";
  // Each docked panel must land on the position of its own anchor, here "menuparent". The anchors
  // differ in both x and y, so a mix-up would show.
  EXPECT_EQ(at("paintmenu"), Vec3(-300, 40, 0));
  open(4);
  EXPECT_EQ(at("upgradeskehys"), Vec3(-310, 50, 0));
  EXPECT_EQ(at("paintmenu"), Vec3(99990, 150, 0));
  close(4);
  EXPECT_EQ(at("upgradeskehys"), Vec3(9990, 150, 0));
  EXPECT_EQ(probe<Preview>("renderplace").working, 1);
  open(1011);
  EXPECT_EQ(at("statspohja"), Vec3(-330, 70, 0));
  open(1122);
  EXPECT_EQ(at("kustompohja"), Vec3(-320, 60, 0));
  EXPECT_EQ(at("statspohja"), Vec3(9990, 150, 0));
  open(2);
  EXPECT_EQ(at("partsmenu"), Vec3(-300, 40, 0));
  close(2);
  EXPECT_EQ(at("partsmenu"), Vec3(9990, 150, 0));
  // Probe counters run from the start of the test, so these totals cover all the opens and closes
  // so far.
  EXPECT_EQ(probe<Parts>("savepartsbutton").calls, 2) << "prices cleared and parts reloaded";
  EXPECT_EQ(probe<Card>("mopo33").calls, 1) << "powers recomputed";
  open(222);
  EXPECT_EQ(at("sellmenu"), Vec3(0, 0, 0));
  EXPECT_EQ(probe<Sale>("sellmenu").calls, 1);
  open(600);
  EXPECT_EQ(at("dailyrankingmenu"), Vec3(0, 0, 0));
  // The y of 0 shows that opening 600 parked the sell menu, since the achievement window parks it
  // at y 150.
  EXPECT_EQ(at("sellmenu"), Vec3(9990, 0, 0));
  EXPECT_EQ(probe<Preview>("renderplace").working, 0);
  open(6666);
  EXPECT_TRUE(find("table")->activeSelf());
  open(10111);
  EXPECT_EQ(at("settingsmenu"), Vec3(0, 0, 0));
  close(10111);
  EXPECT_EQ(at("settingsmenu"), Vec3(99990, 0, 0));
}

// Two windows are opened one after the other before 77 is sent, so closing has real work to do on
// panels, child objects and sprites.
TEST_F(GarageMenuTest, CloseAllPutsEveryWindowAwayAndBlanksTheBackButtons) {
  start(0);
  open(55);
  open(7);
  open(77);
  EXPECT_EQ(at("myachwindow"), Vec3(9990, 0, 0));
  EXPECT_EQ(at("shopmenu"), Vec3(9990, 0, 0));
  EXPECT_EQ(at("mystatswindow"), Vec3(99990, 0, 0));
  EXPECT_EQ(at("dailyrankingmenu"), Vec3(99990, 0, 0));
  EXPECT_FALSE(find("list")->activeSelf());
  EXPECT_FALSE(find("shopcam")->activeSelf());
  // The sprites start as "none", so "blank" proves that the menu wrote its "empty" value and did
  // not just leave them alone.
  EXPECT_EQ(find("primarybackbutton")->get<Image>()->sprite, "blank");
  EXPECT_EQ(find("primarybackbutton2")->get<Image>()->sprite, "blank");
}

// The component sits on the button but acts on its parent. With 9 the parent is moved away in both
// x and y, and with 12 it is removed.
TEST_F(GarageMenuTest, CloseButtonsMoveOrRemoveTheirParent) {
  start(0);
  call("closebutton", "showoptions2", "hideoptions");
  EXPECT_EQ(at("closebuttonparent"), Vec3(9990, 9990, 0));
  component<showoptions2>("closebutton").shownumber = 12;
  call("closebutton", "showoptions2", "hideoptions");
  // The removal is looked for only after a frame has run.
  game->frames(1, 0.0);
  EXPECT_EQ(find("closebuttonparent"), nullptr);
}

// A number without a case must leave no trace: no click and no camera move from its starting (1,
// 2, 3).
TEST_F(GarageMenuTest, UnknownNumbersDoNothing) {
  start(0);
  open(4242);
  close(4242);
  EXPECT_EQ(clicks(), 0);
  EXPECT_EQ(at("camerapivot"), Vec3(1, 2, 3));
}

// This test holds a plain ShellFixture because GarageMenuTest would fill the scene with all the
// panels that have to be absent here.
TEST(GarageMenuAlone, MissingPanelsAndComponentsAreSkipped) {
  testing::ShellFixture f;
  f.content.scene("0", R"({"objects": [{"name": "menubutton", "components": [{"type": "showoptions2"}]}]})");
  f.start(0, [](SaveStore& st) { st.setInt("mopo", 4); });
  auto& m = f.component<showoptions2>("menubutton");
  // The numbers that start a ride (9, 12, 13, 112 and 1123) are left out, so the same component
  // stays valid for the whole loop.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 33, 55, 77, 88, 222, 600, 1011, 1122, 6666, 10111, 11234}) {
    m.shownumber = n;
    m.showopti();
    m.hideoptions();
  }
  EXPECT_EQ(f.store().getInt("mopo"), 4) << "without a preview the saved bike stays";
  EXPECT_EQ(f.store().getInt("firstpress"), 1);
}

}  // namespace
}  // namespace tg
