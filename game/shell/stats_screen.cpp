/*
 * Builds the statistics lines from the save store and writes them into the scene's text objects.
 * fillStatistics() walks the fixed list of object names, asks statisticsLine() for each one's text
 * and passes the result to setText(). The name is thus both the widget to write and the key that
 * picks the record, so the list and the branches must agree. Nothing is cached, so a record saved
 * later shows after the next fill.
 */
#include "game/shell/stats_screen.h"

#include <array>
#include <string_view>

#include "engine/content/by_name.h"
#include "engine/core/format.h"
#include "engine/store/save_store.h"
#include "engine/ui/named_widgets.h"

namespace tg {

namespace {

std::string whole(double v) { return formatPattern(v, "#"); }

// A record no ride has set yet reads as a dash.
std::string optionalRecord(const SaveStore& st, std::string_view key, const std::string& label,
                           const std::string& unset, const std::string& unit = "") {
  // Tests for the key rather than for zero, so a stored 0 still prints as a number. The fallback
  // is a complete line, which is why neither label nor unit is added to it.
  if (!st.hasKey(key)) return unset;
  return label + whole(st.getInt(key)) + unit;
}

// A name added here also needs a branch in statisticsLine(), otherwise its text object is set to
// an empty string.
constexpr std::array<std::string_view, 9> kLines = {
    "driftingrecord", "wheelie record", "endo record", "max wheeliespeed", "total wheelie",
    "time record4",   "time record5",   "time record3", "time record6"};

}  // namespace

std::string statisticsLine(const std::string& textObject, const SaveStore& st) {
  if (textObject == "driftingrecord")
    return "Drifting record: " + std::to_string(st.getInt("driftmeter")) + "M.";
  if (textObject == "wheelie record") return "Wheelie record: " + whole(st.getFloat("myrecord")) + "M.";
  if (textObject == "endo record") return "Endo record: " + whole(st.getFloat("myrecord2")) + "M.";
  if (textObject == "max wheeliespeed") return "Max wheelie speed: " + whole(st.getInt("fastest")) + "Km/h";
  if (textObject == "total wheelie")
    return "Total wheelies: " + whole(st.getFloat("totalwheelies")) + "KM.";
  if (textObject == "time record4")
    return optionalRecord(st, "challengerecord", "City challenge Record: ", "City challenge Record: -");
  if (textObject == "time record5") return optionalRecord(st, "timeattack", "Timeattack: ", "Timeattack: -", " S.");
  if (textObject == "time record3")
    return optionalRecord(st, "lavachallengerecord", "Lava hallenge Record: ", "Lava Challenge Record: -");
  if (textObject == "time record6") return optionalRecord(st, "citymaali", "Checkpoints: ", "Checkpoints: -");
  return {};
}

void fillStatistics(Scene& s, const SaveStore& st) {
  for (std::string_view name : kLines) setText(s, name, statisticsLine(std::string(name), st));
}

}  // namespace tg
