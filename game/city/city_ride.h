#pragma once
// The way into the city: the garage's city button rides it on the bike on show, and the
// end-of-ride restart rides it again.
#include <string>

#include "engine/content/reflect_fwd.h"

namespace tg {

// The city's world number: clear of the campaign, the series, the challenges, the time
// challenge's 401..431, free ride 999, the side-on strip 1000 and the test drive 3000.
inline constexpr int kCityWorld = 2100;

class cityride : public Component {
 public:
  std::string cityScene = "city";
  void ride();
  void again();
  static void reflect(TypeBuilder<cityride>& t);
};

}  // namespace tg
