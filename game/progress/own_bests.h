#pragma once
// The player's own bests per leaderboard, from the saved records: what the ranking panels show
// while no score leaves the device.
#include <string>
#include <vector>

#include "engine/content/reflect_fwd.h"

namespace tg {

class SaveStore;

// One line per board: the all-time boards, or today's (daily == true). A board no ride has
// filled yet shows a dash; one only a mode fills shows once that mode has stored a record.
std::vector<std::string> ownBestLines(const SaveStore& st, bool daily);

// Fills the texts of its children, one line each, while its panel is on screen.
class ownbests : public Component {
 public:
  int daily = 0;

  void update() override;
  static void reflect(TypeBuilder<ownbests>& t);
};

}  // namespace tg
