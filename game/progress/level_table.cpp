/*
 * Loads the campaign's targets from JSON and judges a run against them. Loading checks each entry
 * and throws ContentError at the first bad one, so a table that loads has a known kind, a
 * non-negative n and a positive time limit for every level. targetText and targetMet then work
 * from a target and a RunProgress alone, keeping no state between frames. A new kind needs a name
 * in kKindNames and a case in both of these functions.
 */
#include "game/progress/level_table.h"

#include "engine/content/config_fields.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"
#include "engine/core/format.h"

namespace tg {

namespace {

using K = TargetKind;

// The kinds by their names in the file.
struct KindName {
  const char* name;
  TargetKind kind;
};
// Names are compared exactly, including case. The order matters only for the list in the error
// message.
constexpr KindName kKindNames[] = {
    {"wheelie", K::WheelieDistance}, {"endo", K::EndoDistance},          {"drift", K::DriftDistance},
    {"points", K::Points},           {"combo", K::Combo},                {"simple", K::SimpleTrick},
    {"held", K::HeldTrick},          {"wheeliespeed", K::WheelieSpeed},  {"clockwheelie", K::ClockWheelie},
    {"endospeed", K::EndoSpeed},     {"clockendo", K::ClockEndo},
};

// An unknown name is answered with the full list of accepted ones, built only on that failing
// path.
TargetKind kindNamed(const std::string& name, const std::string& where) {
  for (const KindName& k : kKindNames)
    if (name == k.name) return k.kind;
  std::string known;
  for (const KindName& k : kKindNames) known += std::string(known.empty() ? "" : ", ") + k.name;
  throw ContentError(where + ": \"kind\" \"" + name + "\" is none of " + known);
}

// The value of where names the file and level, so that each error points at its entry. An n of 0
// is accepted and a time limit of 0 is not; trick may be left out and is then empty.
LevelTarget readLevel(const nlohmann::json& entry, const std::string& where) {
  LevelTarget t;
  t.kind = kindNamed(configString(entry, "kind", where), where);
  t.n = configInt(entry, "n", where);
  if (t.n < 0) throw ContentError(where + ": \"n\" must not be negative");
  t.timeLimit = configInt(entry, "timeLimit", where);
  if (t.timeLimit <= 0) throw ContentError(where + ": \"timeLimit\" must be above 0 seconds");
  t.trick = configString(entry, "trick", where, "");
  return t;
}

// With n 7 and no name this gives "Target: Trick 7". A name replaces the number on the HUD only;
// the win test still compares n.
std::string heldTrickText(const LevelTarget& t) {
  return t.trick.empty() ? "Target: Trick " + std::to_string(t.n) : "Target: " + t.trick + " trick";
}

// For a 50 metre wheelie with 12 metres done: "Target: Wheelie 50m    12/50".
std::string distanceText(const char* what, int n, float done) {
  return "Target: " + std::string(what) + " " + std::to_string(n) + "m    " + formatWhole(done) + "/" +
         std::to_string(n);
}

}  // namespace

LevelTable LevelTable::load(const std::filesystem::path& file) {
  const std::string name = file.string();
  const nlohmann::json table = readJsonFile(file);
  const nlohmann::json& list = configList(table, "levels", name);
  // Checked before any entry is read, so a list of the wrong length is reported as such. It also
  // guarantees that every level from 1 to kCampaignLevels has an entry.
  if (list.size() != kCampaignLevels)
    throw ContentError(name + ": \"levels\" must list " + std::to_string(kCampaignLevels) + " levels, not " +
                       std::to_string(list.size()));
  LevelTable levels;
  // Entry 0 is level 1, in the messages here as in LevelTable::target, so the order in the file is
  // the order of the levels.
  for (size_t i = 0; i < list.size(); ++i)
    levels.levels_.push_back(readLevel(list[i], name + ": level " + std::to_string(i + 1)));
  return levels;
}

const LevelTable& campaignLevels(Resources& resources) { return resources.config<LevelTable>("levels"); }

std::string targetText(const LevelTarget& t, const RunProgress& r) {
  const std::string n = std::to_string(t.n);
  switch (t.kind) {
    case K::WheelieDistance: return distanceText("Wheelie", t.n, r.roundwheelie);
    case K::EndoDistance: return distanceText("Endo", t.n, r.roundendo);
    case K::DriftDistance: return distanceText("Drift", t.n, r.rounddrifting);
    case K::Points: return "Target: " + n + " points     " + std::to_string(r.roundcoins) + "/" + n;
    case K::Combo: return "Target: " + n + "x combo    " + std::to_string(r.howmanytrick) + "/" + n;
    case K::SimpleTrick: return "Target: Simple trick    " + std::to_string(r.roundtrick) + "/1";
    case K::HeldTrick: return heldTrickText(t);
    case K::WheelieSpeed: return "Target: Wheelie over " + n + "kmh";
    case K::ClockWheelie: return "Target: " + n + "kmh 12 o'clock wheelie";
    case K::EndoSpeed: return "Target: Endo over " + n + "kmh";
    case K::ClockEndo: return "Target: " + n + "kmh 12 o'clock endo";
  }
  // Each kind returns above, so this is reached only by a value outside the enum.
  return {};
}

bool targetMet(const LevelTarget& t, const RunProgress& r) {
  const float n = static_cast<float>(t.n);
  switch (t.kind) {
    // Distances must be passed, not just reached: a 50 metre target is still open at exactly 50.
    // Points work the same way, while a combo counts as soon as it equals n.
    case K::WheelieDistance: return r.roundwheelie > n;
    case K::EndoDistance: return r.roundendo > n;
    case K::DriftDistance: return r.rounddrifting > n;
    case K::Points: return r.roundcoins > t.n;
    case K::Combo: return r.howmanytrick >= t.n;
    case K::SimpleTrick: return r.howmanytrick >= 1;
    // Both parts are needed: the counter must be past 90, and the trick must be the one the level
    // asks for.
    case K::HeldTrick: return r.mytime4 > 90 && r.randomstunt == t.n;
    // The speed limit is n - 1, so a 60 kmh target accepts 59.5 but not 59. Speed and angle must
    // hold in the same frame.
    case K::WheelieSpeed: return r.speed > n - 1 && r.Wheelie > 30;
    case K::ClockWheelie: return r.speed > n - 1 && r.Wheelie > 90;
    // Endo angles are negative, so deeper means smaller: -45 meets this target but not the clock
    // endo, which needs less than -60.
    case K::EndoSpeed: return r.speed > n - 1 && r.Endo < -30;
    case K::ClockEndo: return r.speed > n - 1 && r.Endo < -60;
  }
  return false;
}

}  // namespace tg
