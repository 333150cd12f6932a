/*
 * Runs a campaign level while it is ridden: each frame it reads the bike's state, updates the
 * clock and target texts on the HUD, and hands a met target to the win. tavoite finds the bike and
 * calls levelFrame, which takes a RunProgress snapshot and puts it to the level table's target
 * test. The win is guarded by the bike's ride.ready, so it pays once although the test may pass on
 * many frames. The win also writes "maxlevel" and "maa", which the level choice reads later.
 */
#include "game/progress/level_progress.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/content/registry.h"
#include "engine/core/format.h"
#include "engine/core/context.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_animation.h"
#include "game/riding/bike_control.h"
#include "game/tracks/stage_choice.h"

namespace tg {

namespace {

void setText(const Ref<Text>& t, const std::string& s) {
  if (Text* text = t.get()) text->text = s;
}

void setTextOf(Scene& s, const char* name, const std::string& value) {
  if (Object* o = s.find(name))
    if (auto* t = o->get<Text>()) t->text = value;
}

// False when the scene has no "Player" or it carries no BikeAnimation, so a scene without a rider
// never counts as a fall.
bool riderFell(Scene& s) {
  Object* player = s.find("Player");
  auto* rider = player ? player->get<BikeAnimation>() : nullptr;
  return rider && rider->kaatui == 1;
}

// The clock's text changes once a second: while the value is well inside the second the text
// shows, the text stays (formatting it every frame was a visible share of a riding frame).
void showTimeLeft(const Ref<Text>& t, float left) {
  constexpr std::string_view kPrefix = "Time left: ";
  Text* text = t.get();
  if (!text) return;
  // The upper bound keeps the number inside the digit buffer and the cast in range. Values under
  // 1, and NaN, go straight to formatWhole below.
  if (left >= 1 && left < 1e6f) {
    const double whole = std::floor(static_cast<double>(left) + 0.5);
    // Close to a half second the rounding here could differ from formatWhole's, so the shortcut
    // stands back there: 42.3 is 0.3 from 42 and may keep "Time left: 42", while 41.5 is 0.5 from
    // 42 and is formatted again.
    if (std::fabs(static_cast<double>(left) - whole) < 0.49) {
      char digits[16];
      auto [end, ec] = std::to_chars(digits, digits + sizeof digits, static_cast<long>(whole));
      std::string_view shown = text->text;
      if (ec == std::errc() && shown.starts_with(kPrefix) && shown.substr(kPrefix.size()) == std::string_view(digits, static_cast<std::size_t>(end - digits)))
        return;
    }
  }
  text->text = std::string(kPrefix) + formatWhole(left);
}

void crashRider(Scene& s) {
  if (Object* player = s.find("Player"))
    if (auto* rider = player->get<BikeAnimation>()) rider->kaatuunytt();
}

// Relies on the child order of "gamemenu": child 0 is switched off and child 1 on, so reordering
// them in the scene breaks the panel.
void showLevelComplete(Scene& s) {
  Object* menu = s.find("gamemenu");
  if (!menu) return;
  if (Object* pause = menu->child(0)) pause->setActive(false);
  if (Object* complete = menu->child(1)) complete->setActive(true);
}

}  // namespace

// The values are matched to RunProgress by position alone. Keep this order equal to the order of
// its fields: two swapped neighbours of one type would still compile and feed the wrong target.
RunProgress runProgressOf(const BikeControl& b) {
  const ScoreState& s = b.score;
  return {s.roundwheelie,  s.roundendo,       s.rounddrifting, s.roundcoins,
          s.roundtrick,    s.howmanytrick,    b.trick.randomstunt,
          b.trick.mytime4, b.drive.speed,     b.balance.Wheelie, b.balance.Endo};
}

void levelFrame(BikeControl& b) {
  if (b.ride.maa < 1 || b.ride.maa > 999 || b.ride.maa == kFreeRide) return;
  // A stunt track shares world number 66 with a campaign level but has no target or clock.
  if (b.ride.maa == kStuntTrackWorld && isStuntTrackRide(b.ctx().store())) return;
  // Tested before the clock, so that a rider who is already down is not crashed a second time when
  // time is short.
  if (riderFell(b.scene())) b.ride.levelOver = true;
  // Below one second left the rider falls; the fall ends the run and the clock stops.
  if (!b.ride.levelOver && b.ride.haastetimer < 1) crashRider(b.scene());
  showTimeLeft(b.links.tracktargettext2, b.ride.haastetimer);
  // Worlds 101 to 998 have a clock but no entry in the table, whose lookup throws past its end.
  if (b.ride.maa > kCampaignLevels) return;
  const LevelTarget& target = campaignLevels(b.ctx().resources()).target(b.ride.maa);
  const RunProgress run = runProgressOf(b);
  setText(b.links.tracktargettext1, targetText(target, run));
  if (targetMet(target, run)) voittiradan(b);
}

void voittiradan(BikeControl& b) {
  if (b.ride.ready != 1) return;
  b.ride.ready = 0;
  b.ride.levelOver = true;
  Scene& s = b.scene();
  SaveStore& st = b.ctx().store();
  showLevelComplete(s);
  // With an expkerroin of 2, level 10 pays 10 * 2 * 3 = 60 exp.
  const int reward = b.ride.maa * b.score.expkerroin * 3;
  st.setInt("exp", st.getInt("exp") + reward);
  setTextOf(s, "menuinfoa", "Level complete!\n\n+" + std::to_string(reward) + " exp\n+ " +
                                std::to_string(b.score.roundcoins) + " coins");
  if (Object* menu = s.find("gamemenu")) menu->setLocalPosition({0, 0, 0});
  // Only a win on the highest open level, or above it, opens another: with "maxlevel" 12, winning
  // 12 stores 13, while replaying 5 leaves it at 12. Level 100 has no successor, so "maxlevel" and
  // "maa" both stay as they are.
  if (b.ride.maa >= st.getInt("maxlevel")) {
    if (b.ride.maa >= kCampaignLevels) {
      setTextOf(s, "menurestarttext", "Restart");
      return;
    }
    st.setInt("maxlevel", b.ride.maa + 1);
  }
  if (b.ride.maa < kCampaignLevels) {
    st.setInt("maa", b.ride.maa + 1);
    st.setInt(kStuntTrackKey, 0);  // the next campaign level, even when it is level 66
    setTextOf(s, "menurestarttext", "Next level");
  } else {
    setTextOf(s, "menurestarttext", "Restart");
  }
}

// Looks the bike up again only while the reference is empty, and mirrors the result in ready. Null
// until the scene has a "mopo" with a BikeControl.
BikeControl* tavoite::bike() {
  if (!mopo.get())
    if (Object* o = scene().find("mopo")) mopo = refTo(o->get<BikeControl>());
  ready = mopo.get() ? 1 : 0;
  return mopo.get();
}

void tavoite::update() {
  if (BikeControl* b = bike(); b && b->isActiveAndEnabled()) levelFrame(*b);
}

void tavoite::voittiradan() {
  // The tg:: is needed because the member of the same name hides the free function here.
  if (BikeControl* b = bike()) tg::voittiradan(*b);
}

void tavoite::reflect(TypeBuilder<tavoite>& t) {
  t.field("mopo", &tavoite::mopo).field("ready", &tavoite::ready).op("voittiradan", &tavoite::voittiradan);
}

}  // namespace tg
