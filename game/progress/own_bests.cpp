#include "game/progress/own_bests.h"

#include <string_view>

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

std::string intBest(const SaveStore& st, std::string_view key, const char* unit) {
  if (!st.hasKey(key)) return "-";
  return std::to_string(st.getInt(key)) + unit;
}

}  // namespace

std::vector<std::string> ownBestLines(const SaveStore& st, bool daily) {
  if (daily)
    return {"Today's best wheelie: " + floatBest(st, "dailyrecord", " m"),
            "Days you have ridden: " + std::to_string(st.getInt("howmanyday")),
            "Your wheelie record: " + floatBest(st, "myrecord", " m"),
            "Your endo record: " + floatBest(st, "myrecord2", " m")};
  return {"Longest wheelie: " + floatBest(st, "myrecord", " m"),
          "Longest endo: " + floatBest(st, "myrecord2", " m"),
          "Total wheelies: " + floatBest(st, "totalwheelies", " km", "#.#"),
          "Drifting: " + (st.getInt("driftmeter") > 0 ? std::to_string(st.getInt("driftmeter")) + " m" : "-"),
          "Lava challenge: " + intBest(st, "lavachallengerecord", ""),
          "City challenge: " + intBest(st, "challengerecord", ""),
          "Fastest wheelie: " + (st.getInt("fastest") > 0 ? std::to_string(st.getInt("fastest")) + " km/h" : "-"),
          "Time attack: " + intBest(st, "timeattack", " s")};
}

void ownbests::update() {
  // Panels are moved off screen rather than switched off: only the one on show is filled.
  const Object* panel = object().parent();
  if (panel && panel->localPosition().x > 5000) return;
  const std::vector<std::string> lines = ownBestLines(ctx().store(), daily != 0);
  for (size_t i = 0; i < lines.size(); ++i) setText(object().child(i), lines[i]);
}

void ownbests::reflect(TypeBuilder<ownbests>& t) { t.field("daily", &ownbests::daily); }

}  // namespace tg
