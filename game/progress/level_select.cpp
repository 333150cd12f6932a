/*
 * Turns menu clicks into the stored choice of what to ride. A campaign or stunt-track button saves
 * its world and brings up the bike panel, while the series selectors and the lava challenge save
 * theirs and go on to load or restart a scene. The save store is the only link between these
 * classes and the ride, so each click writes its choice before the panel or the scene that reads
 * it appears. Worlds are kept apart by number: lava levels sit at an offset of 100 and drift
 * levels at 300.
 */
#include "game/progress/level_select.h"

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/riding/bikespawn.h"
#include "game/shell/scene_flow.h"
#include "game/tracks/stage_choice.h"

namespace tg {

namespace {

constexpr int kStuntSeries = 66;
// Counted from 0, so it is shown as "Level 100".
constexpr int kLastStuntLevel = 99;

// Prefers a Text on the object itself and falls back to one among its children, so both a plain
// label and a button with a caption work.
void setTextOn(Object* o, const std::string& value) {
  if (!o) return;
  Text* t = o->get<Text>();
  if (!t) t = o->getInChildren<Text>();
  if (t) t->text = value;
}

// The series buttons the bike choice panel covers.
void showSeriesButtons(Scene& s, bool on) {
  // Looks among inactive objects too, since a button hidden by an earlier call has to be found
  // again to be shown.
  for (const char* name : {"seriesbutton1", "seriesbutton2", "seriesbutton3"})
    if (Object* o = s.findIncludingInactive(name)) o->setActive(on);
}

}  // namespace

// --- Level buttons ---------------------------------------------------------------------

void selecttrack::start() {
  // Only the series button shows the stunt-track level; a level button numbered 66 is level 66.
  if (maanumero != kStuntSeries || stuntseries != 1) return;
  SaveStore& st = ctx().store();
  maxhaasterata = st.getInt("maxhaasterata");
  haasterata = st.getInt("haasterata");
  showStuntLevel();
}

void selecttrack::showStuntLevel() {
  // The label is child 1 of the button's parent, not of the button. haasterata counts from 0, so a
  // stored 0 reads "Level 1".
  Object* parent = object().parent();
  setTextOn(parent ? parent->child(1) : nullptr, "Stunt track\nLevel " + std::to_string(haasterata + 1));
}

void selecttrack::check() {
  if (ctx().store().getInt("maxlevel") < maanumero) return;
  if (auto* b = object().get<Button>()) b->interactable = true;
}

void selecttrack::minuslevell() {
  haasterata = std::max(haasterata - 1, 0);
  showStuntLevel();
}

void selecttrack::pluslevell() {
  // Stops at the lower of the player's own limit and the last level: with maxhaasterata 4, a
  // haasterata of 4 stays 4 and the label keeps "Level 5".
  haasterata = std::min(haasterata + 1, std::min(maxhaasterata, kLastStuntLevel));
  showStuntLevel();
}

void selecttrack::click() {
  // The ride is stored before the panel moves into view, because the panel picks its help text
  // from the store on the first frame it is shown.
  SaveStore& st = ctx().store();
  st.setInt("maa", maanumero);
  // Campaign level 66 must neither ride the stunt track nor reset its level.
  st.setInt(kStuntTrackKey, stuntseries == 1 ? 1 : 0);
  // Stepping through stunt levels changes only this component. The level is saved here, on the
  // click.
  if (stuntseries == 1) st.setInt("haasterata", haasterata);
  Scene& s = scene();
  showSeriesButtons(s, false);
  if (Object* panel = s.find("bikeselection")) panel->setLocalPosition({0, 0, 0});
}

void selecttrack::reflect(TypeBuilder<selecttrack>& t) {
  t.field("maanumero", &selecttrack::maanumero)
      .field("haasterata", &selecttrack::haasterata)
      .field("maxhaasterata", &selecttrack::maxhaasterata)
      .field("stuntseries", &selecttrack::stuntseries)
      .op("check", &selecttrack::check)
      .op("minuslevell", &selecttrack::minuslevell)
      .op("pluslevell", &selecttrack::pluslevell)
      .op("click", &selecttrack::click);
}

void bikeselection::lateUpdate() {
  // Acts only on a change of visibility. wasShown_ starts false, so a panel that begins off screen
  // does not touch the series buttons.
  const bool shown = isOnScreen(object());
  if (wasShown_ && !shown) showSeriesButtons(scene(), true);
  if (shown && !wasShown_) explainChoice();
  wasShown_ = shown;
}

// A stunt track is ridden on the pedal bike picked in the Rider panel, not the motorbike on show.
void bikeselection::explainChoice() {
  Object* help = scene().find("bikeselectionhelp");
  Text* text = help ? help->get<Text>() : nullptr;
  if (!text) return;
  // Saved once, before the first overwrite. Taken on a later showing, it could pick up the
  // stunt-track sentence and show it for other rides.
  if (!contentHelp_) contentHelp_ = text->text;
  text->text = isStuntTrackRide(ctx().store()) ? "The stunt track rides the pedal bike picked in the Rider panel."
                                               : *contentHelp_;
}

// --- Series selectors ------------------------------------------------------------------

void SeriesSelector::start() {
  const SeriesRules& r = rules();
  SaveStore& st = ctx().store();
  maxlevel = st.getInt(r.maxKey);
  // Nothing stored yet reads as 0. Level 1 is then opened and saved, so a new player has one level
  // to select.
  if (maxlevel == 0) {
    maxlevel = 1;
    st.setInt(r.maxKey, 1);
  }
  const int maa = st.getInt("maa");
  // A drift selector with "maa" 305 opens at 305 - 300 = 5. A "maa" from outside the series'
  // range, such as a campaign level, opens the highest unlocked level instead.
  selectedlevel = maa >= r.storedFrom && maa <= r.storedTo ? maa - r.offset : maxlevel;
  showText();
  showArrows(selectedlevel > 1, selectedlevel < maxlevel);
  // A stored level past the series end opens at the last level; the arrows stay as shown.
  if (selectedlevel > r.length) {
    selectedlevel = r.length;
    showText();
  }
}

void SeriesSelector::showText() {
  Object* o = scene().findIncludingInactive(rules().textName);
  setTextOn(o, "Level " + std::to_string(selectedlevel) + " /" + std::to_string(rules().length));
}

// Takes the flags from the caller, since start, minuslevel and pluslevel do not all work out the
// next arrow alike.
void SeriesSelector::showArrows(bool previous, bool next) {
  if (Object* o = object().child(0)) o->setActive(previous);
  if (Object* o = object().child(1)) o->setActive(next);
}

void SeriesSelector::minuslevel() {
  if (selectedlevel > 1) selectedlevel -= 1;
  showText();
  showArrows(selectedlevel > 1, selectedlevel < maxlevel);
}

void SeriesSelector::pluslevel() {
  if (selectedlevel < maxlevel) selectedlevel += 1;
  // At the series' last level the next arrow goes away even if maxlevel is higher: drift level 35
  // fails 35 <= 34.
  showArrows(selectedlevel > 1, selectedlevel < maxlevel && selectedlevel <= rules().length - 1);
  showText();
}

void SeriesSelector::click() {
  // Lava level 7 is stored as 107 and drift level 7 as 307. This comes before any scene change, so
  // the new ride can read it.
  ctx().store().setInt("maa", selectedlevel + rules().offset);
  // Time may have been slowed or stopped by a menu, and the ride has to start at normal speed.
  ctx().time.timeScale = 1;
  Scene& s = scene();
  Object* rider = s.find("Player");
  // Of the three ways to start, a "Player" that sits under a parent object takes scene 0 and skips
  // the restart lookup.
  if (rider && rider->parent()) {
    ctx().loadScene(0);
    return;
  }
  if (Object* o = s.find("restart"))
    if (Component* r = o->getByTypeName("restart"); r && ctx().registry().call(*r, "restart2")) return;
  // Without the riding scene's restart (as in the garage) start the ride directly.
  ctx().loadScene(1);
}

// The rules are static, so the returned reference stays valid after the call. The stored ranges of
// drift (301 to 399) and lava (101 to 299) do not overlap, so one "maa" preselects a level in at
// most one of them.
const SeriesRules& selectdriftlevel::rules() const {
  static constexpr SeriesRules kDrift{"maxdriftlevel", "trackdriftleveltext", 300, 301, 399, 35};
  return kDrift;
}

const SeriesRules& selectlavalevel::rules() const {
  static constexpr SeriesRules kLava{"maxlavalevel", "tracklavaleveltext", 100, 101, 299, 149};
  return kLava;
}

template <class T>
void reflectSeries(TypeBuilder<T>& t) {
  // The members belong to the base class, so one template publishes the same names for both
  // selectors.
  t.field("selectedlevel", &SeriesSelector::selectedlevel)
      .field("maxlevel", &SeriesSelector::maxlevel)
      .op("minuslevel", &SeriesSelector::minuslevel)
      .op("pluslevel", &SeriesSelector::pluslevel)
      .op("click", &SeriesSelector::click);
}

void selectdriftlevel::reflect(TypeBuilder<selectdriftlevel>& t) { reflectSeries(t); }
void selectlavalevel::reflect(TypeBuilder<selectlavalevel>& t) { reflectSeries(t); }

// --- Lava challenge --------------------------------------------------------------------

void startchallenge::click() {
  // islocked starts at 1, so the button does nothing until something sets it to 0.
  if (islocked != 0) return;
  SaveStore& st = ctx().store();
  // Challenge 0 is world 101, the same world as lava level 1.
  st.setInt("maa", challengenumber + 101);
  // Saves the bike on preview as the one to ride, or bike 0 when there is no preview.
  st.setInt("mopo", previewBike(scene()).value_or(0));
  showLoadingIcon(scene());
  // Challenge 0 also clears the lava progress. The lava selector turns that 0 back into 1 the next
  // time it starts.
  if (challengenumber == 0) st.setInt("maxlavalevel", 0);
  ctx().time.timeScale = 1;
  ctx().loadScene(1);
}

void startchallenge::reflect(TypeBuilder<startchallenge>& t) {
  t.field("challengenumber", &startchallenge::challengenumber)
      .field("islocked", &startchallenge::islocked)
      .op("click", &startchallenge::click);
}

}  // namespace tg
