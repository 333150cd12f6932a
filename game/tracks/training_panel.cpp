/*
 * Copies the drill's target, tally and streak onto the ride's canvas every frame, then swaps to a
 * results panel once. start() looks the drill up by its object name and fills the two trick lists,
 * which stay fixed after that. A crash, after crashdelay, and lopeta() both end in showEnd(),
 * which stops the drill, takes its tally and freezes time. The ended flag closes both update() and
 * showEnd(), so the results stay as first written.
 */
#include "game/tracks/training_panel.h"

#include "engine/content/registry.h"
#include "engine/core/context.h"
#include "engine/core/format.h"
#include "engine/core/scene.h"
#include "engine/ui/widgets.h"
#include "game/riding/bike_control.h"
#include "game/riding/bike_rules.h"
#include "game/tracks/training_mode.h"
#include "game/tracks/training_rules.h"

namespace tg {

namespace {
// Skips a null reference, and assigns only when the value differs, so the calls made each frame
// leave an unchanged text alone.
void write(const Ref<Text>& t, const std::string& value) {
  if (Text* text = t.get(); text && text->text != value) text->text = value;
}

// The endo list leaves out tricks whose sequence has needsLevel set. The line break goes before
// each entry but the first, so the text ends without a blank line.
std::string listOf(bool inEndo) {
  std::string out;
  for (int trick = 0; trick < training::kTricks; ++trick) {
    const TrickSequence* seq = trickSequence(trick);
    if (!seq || (inEndo && seq->needsLevel)) continue;
    if (!out.empty()) out += '\n';
    out += std::string(training::trickName(trick)) + ":  " + training::buttonCaptions(trick);
  }
  return out;
}
}  // namespace

void trainingpanel::start() {
  if (Object* o = scene().find("trainingmode")) drill_ = refTo(o->get<trainingmode>());
  fillTrickLists();
}

trainingmode* trainingpanel::drill() const { return drill_.get(); }

void trainingpanel::fillTrickLists() {
  write(wheelielist, listOf(false));
  write(endolist, listOf(true));
}

void trainingpanel::update() {
  trainingmode* d = drill();
  if (!d || ended) return;
  write(howto, d->ready == 1 ? "In a wheelie: " + training::buttonCaptions(d->targettricknumber) + ", then hold it"
                             : std::string());
  write(score, "Hits: " + std::to_string(d->tally.hits) + "\nIn a row: " + std::to_string(d->howmanytrick));
  const BikeControl* bike = d->bikescriptt.get();
  // The flag latches on the first crashed frame: crash can still be true on later frames, and each
  // would otherwise queue another delayed end panel. An end panel opened during the delay makes
  // the queued call return at once.
  if (bike && bike->drive.crash && !fallSeen_) {
    fallSeen_ = true;
    invoke([this] { showEnd("Crashed!"); }, crashdelay);
  }
}

void trainingpanel::lopeta() { showEnd("Training over"); }

void trainingpanel::showEnd(const char* title) {
  if (ended) return;
  ended = 1;
  trainingmode* d = drill();
  // Without a drill the zeros stand, and the panel still opens.
  TrainingTally tally;
  int coins = 0;
  if (d) {
    d->lopeta();
    tally = d->tally;
    if (const BikeControl* bike = d->bikescriptt.get()) coins = bike->score.roundcoins;
  }
  write(howto, "");
  write(endtitle, title);
  write(results, "Targets hit: " + std::to_string(tally.hits) +
                     "\nBest streak: " + std::to_string(tally.beststreak) +
                     "\nWrong tricks: " + std::to_string(tally.wrong) +
                     "\nTime-outs: " + std::to_string(tally.timeouts) +
                     "\nCoins this ride: " + groupedNumber(coins));
  if (Object* panel = endpanel.get()) panel->setLocalPosition({0, 0, 0});
  ctx().time.timeScale = 0;  // both of its buttons load a scene with the time running again
}

void trainingpanel::reflect(TypeBuilder<trainingpanel>& t) {
  t.field("howto", &trainingpanel::howto)
      .field("score", &trainingpanel::score)
      .field("wheelielist", &trainingpanel::wheelielist)
      .field("endolist", &trainingpanel::endolist)
      .field("endpanel", &trainingpanel::endpanel)
      .field("endtitle", &trainingpanel::endtitle)
      .field("results", &trainingpanel::results)
      .field("crashdelay", &trainingpanel::crashdelay)
      .field("ended", &trainingpanel::ended)
      .op("lopeta", &trainingpanel::lopeta);
}

}  // namespace tg
