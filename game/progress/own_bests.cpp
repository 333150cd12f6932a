#include "game/progress/own_bests.h"

#include <string_view>
#include <tuple>

#include "engine/content/registry.h"
#include "engine/core/format.h"
#include "engine/core/object.h"
#include "engine/core/context.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"

namespace tg {

namespace {

// A record no ride has set yet reads as a dash.
std::string floatBest(const SaveStore& st, std::string_view key, const char* unit, const char* pattern = "#") {
  const float v = st.getFloat(key);
  return v > 0 ? formatPattern(v, pattern) + unit : "-";
}

}  // namespace

std::vector<std::string> ownBestLines(const SaveStore& st, bool daily) {
  std::vector<std::string> lines;
  if (daily) {
    // Only the daily event would set today's best, and it starts each day at 0: no line until then.
    if (st.getFloat("dailyrecord") > 0) lines.push_back("Today's best wheelie: " + floatBest(st, "dailyrecord", " m"));
    // The first day counts no change of day.
    lines.push_back("Days you have played: " + std::to_string(st.getInt("howmanyday") + 1));
    lines.push_back("Your wheelie record: " + floatBest(st, "myrecord", " m"));
    lines.push_back("Your endo record: " + floatBest(st, "myrecord2", " m"));
    return lines;
  }
  lines = {"Longest wheelie: " + floatBest(st, "myrecord", " m"), "Longest endo: " + floatBest(st, "myrecord2", " m"),
           "Total wheelies: " + floatBest(st, "totalwheelies", " km", "#.#"),
           "Drifting: " + (st.getInt("driftmeter") > 0 ? std::to_string(st.getInt("driftmeter")) + " m" : "-"),
           "Fastest wheelie: " + (st.getInt("fastest") > 0 ? std::to_string(st.getInt("fastest")) + " km/h" : "-")};
  // A mode's record shows once the mode has stored one, so no line waits for a mode the player cannot ride.
  for (auto [key, words, unit] : {std::tuple{"lavachallengerecord", "Lava challenge: ", ""},
                                  std::tuple{"challengerecord", "City challenge: ", ""},
                                  std::tuple{"timeattack", "Time attack: ", " s"}})
    if (st.hasKey(key)) lines.push_back(words + std::to_string(st.getInt(key)) + unit);
  return lines;
}

void ownbests::update() {
  // Panels are moved off screen rather than switched off: only the one on show is filled.
  const Object* panel = object().parent();
  if (panel && panel->localPosition().x > 5000) return;
  const std::vector<std::string> lines = ownBestLines(ctx().store(), daily != 0);
  for (size_t i = 0; Object* line = object().child(i); ++i) setText(line, i < lines.size() ? lines[i] : "");
}

void ownbests::reflect(TypeBuilder<ownbests>& t) { t.field("daily", &ownbests::daily); }

}  // namespace tg
