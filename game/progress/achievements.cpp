/*
 * Turns saved counters into numbered goals and pays for the ones reached. Two constant tables give
 * a goal its counter and threshold, and its state is worked out from the save at each call, so
 * nothing is cached. A row's check draws that state and its take writes the done key and pays; the
 * key is what later calls recognise a paid goal by. The scrolling list pages the working rows and
 * counts the claimable ones at every update.
 */
#include "game/progress/achievements.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/store/keys.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/garage/garage_ui.h"
#include "game/progress/coins.h"

namespace tg::achievements {

namespace {

// Decides the store getter as well as the text: Int counters are read with getInt, the other two
// with getFloat.
enum class Shown { Whole, OneDecimal, Int };

struct Counter {
  std::string_view key;
  Shown shown;
  bool fed;  // some ride or purchase writes it
  std::string_view words;
};

// The threshold is compared and the target is only text. For Int counters the threshold is one
// below the target: 99 is first exceeded at 100.
struct Goal {
  int counter;
  double threshold;
  std::string_view target;
};

// Goals refer to these entries by position, so a new counter belongs at the end; inserted earlier,
// it would shift goals onto the wrong counters.
constexpr std::array<Counter, 14> kCounters = {{
    {"myrecord", Shown::Whole, true, "Longest wheelie, metres"},
    {"myrecord2", Shown::Whole, true, "Longest endo, metres"},
    {"totalwheelies", Shown::OneDecimal, true, "Wheelies in all, km"},
    {"stuntsrecord", Shown::Int, true, "Motorbike tricks"},
    {"fliprecord", Shown::Int, true, "Bicycle back flips"},
    {"donutsrecord", Shown::Int, false, "Donuts"},
    {"looprecord", Shown::Int, true, "Bicycle loop-overs"},
    {"challengeopened", Shown::Int, false, "Challenges opened"},
    {"paidpart", Shown::Int, true, "Upgrade levels bought"},
    {"paidmoped", Shown::Int, true, "Bikes bought"},
    {"videorecord", Shown::Int, false, "Videos recorded"},
    {"laprecord", Shown::Int, false, "Laps"},
    {"fastest", Shown::Int, true, "Top wheelie speed, km/h"},
    {"bowlings", Shown::Int, false, "Pins knocked down"},
}};

// A goal's number is its position here plus one, so goal 5 is {1, 99, "100"}. That number is part
// of the saved done key, so reordering the rows would hand existing claims to other goals.
constexpr std::array<Goal, kGoals> kTable = {{
    {0, 999, "1000"},   {0, 4999, "5000"},  {0, 10000, "10000"}, {0, 50000, "50000"},
    {1, 99, "100"},     {1, 199, "200"},    {1, 499, "500"},     {1, 999, "1000"},
    {2, 0.99, "1"},     {2, 9.99, "10"},    {2, 99.99, "100"},   {2, 999.99, "1000"},
    {3, 49, "50"},      {3, 199, "200"},    {3, 999, "1000"},    {3, 4999, "5000"},
    {4, 4, "5"},        {4, 19, "20"},      {4, 99, "100"},      {4, 499, "500"},
    {5, 4, "5"},        {5, 19, "20"},      {5, 99, "100"},      {5, 499, "500"},
    {6, 4, "5"},        {6, 19, "20"},      {6, 99, "100"},      {6, 499, "500"},
    {7, 9, "10"},       {7, 49, "50"},      {7, 99, "100"},      {7, 199, "200"},
    {8, 9, "10"},       {8, 49, "50"},      {8, 99, "100"},      {8, 199, "200"},
    {9, 9, "10"},       {9, 19, "20"},
    {10, 9, "10"},      {10, 19, "20"},     {10, 49, "50"},      {10, 99, "100"},
    {11, 4, "5"},       {11, 19, "20"},     {11, 49, "50"},      {11, 99, "100"},
    {12, 99, "100"},    {12, 199, "200"},   {12, 299, "300"},    {12, 399, "400"},
    {13, 9, "10"},      {13, 19, "20"},     {13, 49, "50"},      {13, 99, "100"},
}};

// No range check: callers test validGoal first. Goal 0 would become a huge unsigned index.
const Goal& goalOf(int goal) { return kTable[static_cast<size_t>(goal - 1)]; }
const Counter& counterOf(int goal) { return kCounters[static_cast<size_t>(goalOf(goal).counter)]; }

double value(const SaveStore& st, const Counter& c) {
  return c.shown == Shown::Int ? st.getInt(c.key) : st.getFloat(c.key);
}

std::string shownValue(const SaveStore& st, const Counter& c) {
  switch (c.shown) {
    case Shown::Whole: return formatPattern(st.getFloat(c.key), "#");
    case Shown::OneDecimal: return formatPattern(st.getFloat(c.key), "#.#");
    case Shown::Int: break;
  }
  return std::to_string(st.getInt(c.key));
}

// Goal 7 gives "achidone7". achi::take builds the same key by itself, so the two spellings must
// change together.
std::string doneKey(int goal) { return "achidone" + std::to_string(goal); }

}  // namespace

bool validGoal(int goal) { return goal >= 1 && goal <= kGoals; }

bool reachable(int goal) { return validGoal(goal) && counterOf(goal).fed; }

bool reached(const SaveStore& st, int goal) {
  // A number that is no goal is never reached, which also makes claimable false and stops take
  // from paying for it.
  if (!validGoal(goal)) return false;
  const Counter& c = counterOf(goal);
  // Floats compare in single precision, as they are stored, so 999.5 clears 999 and 0.995 clears 0.99.
  if (c.shown != Shown::Int) return st.getFloat(c.key) > static_cast<float>(goalOf(goal).threshold);
  return value(st, c) > goalOf(goal).threshold;
}

std::string progressText(const SaveStore& st, int goal) {
  if (!validGoal(goal)) return {};
  const std::string target(goalOf(goal).target);
  // Once reached, the real value is no longer shown: 1200 against goal 1 reads "1000/1000".
  if (reached(st, goal)) return target + "/" + target;
  return shownValue(st, counterOf(goal)) + "/" + target;
}

std::string counterKey(int goal) { return validGoal(goal) ? std::string(counterOf(goal).key) : std::string(); }

std::string title(int goal) {
  if (!validGoal(goal)) return {};
  return std::string(counterOf(goal).words) + ": " + std::string(goalOf(goal).target);
}

// Does not check the range itself; claimable asks reached first, and achi::check tests the number
// before it gets here.
bool claimed(const SaveStore& st, int goal) { return st.getInt(doneKey(goal)) == 1; }

bool claimable(const SaveStore& st, int goal) { return reached(st, goal) && !claimed(st, goal); }

}  // namespace tg::achievements

namespace tg {

namespace {

// The row's widgets are optional: a missing image, button component or caption is skipped and the
// others still change.
void setButtonLook(Object& row, const std::string& sprite, bool on, bool caption) {
  Object* b = row.child(0);
  if (!b) return;
  if (Image* img = b->get<Image>()) img->sprite = sprite;
  if (Button* btn = b->get<Button>()) btn->interactable = on;
  if (Object* c = b->child(0)) c->setActive(caption);
}

void setProgress(Object& row, const std::string& s) {
  if (Object* t = row.child(2)) setText(t, s);
}

}  // namespace

// Shared by check and take, so a row looks the same right after it is paid as when it is drawn
// again later.
void achi::showDone() {
  setProgress(object(), "");
  setButtonLook(object(), done, false, false);
}

void achi::check() {
  if (working == 0) return;
  const SaveStore& st = ctx().store();
  if (!achievements::validGoal(achinumber)) {
    setProgress(object(), "");
    setButtonLook(object(), empty, false, false);
    return;
  }
  if (achievements::claimed(st, achinumber)) {
    showDone();
    return;
  }
  setProgress(object(), achievements::progressText(st, achinumber));
  // A goal still running changes only the text; the button keeps the look it already has.
  if (achievements::reached(st, achinumber)) setButtonLook(object(), cash, true, true);
}

void achi::take() {
  // Only a reached, unclaimed goal pays; the done key is written before the coins.
  SaveStore& st = ctx().store();
  // Tests the save rather than the button's look, so a second press finds the key written by the
  // first and stops here.
  if (working == 0 || !achievements::claimable(st, achinumber)) return;
  st.setInt("achidone" + std::to_string(achinumber), 1);
  showDone();
  coins = addCoins(st, achievements::kReward);
  garage::playBuySound(scene());
  garage::showCoins(scene(), coins);
}

void achi::reflect(TypeBuilder<achi>& t) {
  t.field("achinumber", &achi::achinumber)
      .field("working", &achi::working)
      .field("done", &achi::done)
      .field("empty", &achi::empty)
      .field("cash", &achi::cash)
      .field("coins", &achi::coins)
      .op("check", &achi::check)
      .op("take", &achi::take);
}

// Counts before update places anything, because the scroll limit depends on the total. The loop
// ends at the first null child, and children without an achi are left out.
int achiscroll::workingRows() const {
  int n = 0;
  for (size_t i = 0; Object* row = object().child(i); ++i)
    if (const achi* a = row->get<achi>(); a && a->working) ++n;
  return n;
}

void achiscroll::update() {
  // With 12 working rows and 5 shown, first is at most 7, so the last page stays full. The inner
  // max gives 0 for a short list, which also keeps clamp's upper bound from falling below its
  // lower one.
  first = std::clamp(first, 0, std::max(0, workingRows() - rowsshown));
  const SaveStore& st = ctx().store();
  int index = 0, ready = 0;
  for (size_t i = 0; Object* row = object().child(i); ++i) {
    const achi* a = row->get<achi>();
    // Hidden rows take no index, so the working rows close up without gaps.
    if (!a || !a->working) {
      row->setActive(false);
      continue;
    }
    // Counted before the page test, so trophies on other pages are included.
    if (achievements::claimable(st, a->achinumber)) ++ready;
    // With first at 7, the row of index 9 gets slot 2 and, with the default sizes, y = 132 - 2 *
    // 66 = 0.
    const int slot = index++ - first;
    const bool shown = slot >= 0 && slot < rowsshown;
    row->setActive(shown);
    if (shown) row->setLocalPosition({0, top - rowheight * static_cast<float>(slot), 0});
  }
  setText(scene(), "achiready",
          ready == 0 ? "Nothing to claim yet" : std::to_string(ready) + (ready == 1 ? " trophy" : " trophies") +
                                                    " ready to claim");
  // The min calls stop both numbers at the total: 12 rows with first at 7 read "8-12 of 12", and
  // an empty list reads "0-0 of 0".
  setText(scene(), "achipage", std::to_string(std::min(first + 1, index)) + "-" +
                                   std::to_string(std::min(first + rowsshown, index)) + " of " +
                                   std::to_string(index));
}

void achiscroll::up() { first = std::max(0, first - rowsshown); }
// May run past the end; the next update clamps first before using it.
void achiscroll::down() { first += rowsshown; }

void achiscroll::reflect(TypeBuilder<achiscroll>& t) {
  t.field("first", &achiscroll::first)
      .field("rowsshown", &achiscroll::rowsshown)
      .field("rowheight", &achiscroll::rowheight)
      .field("top", &achiscroll::top)
      .op("up", &achiscroll::up)
      .op("down", &achiscroll::down);
}

}  // namespace tg
