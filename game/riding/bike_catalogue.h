#pragma once
#include <array>
#include <string_view>

namespace tg {

// The motorbikes by bike index: template path and engine-sound pitch factor.
struct CatalogueBike {
  std::string_view path;
  float pitchFactor;
};

inline constexpr std::array<CatalogueBike, 14> kBikeCatalogue = {{
    {"freestylemopot/mopo1duke125", 1.0f},  {"freestylemopot/mopo2cbr", 1.6f},
    {"freestylemopot/mopo3supermoto", 1.6f}, {"freestylemopot/mopo4buell", 1.0f},
    {"freestylemopot/mopo5atv", 1.7f},       {"freestylemopot/mopo6fighter", 1.0f},
    {"freestylemopot/mopo7diavel", 1.0f},    {"freestylemopot/mopo8honda", 0.8f},
    {"freestylemopot/mopo9r1", 1.4f},        {"freestylemopot/mopo10bmw", 1.4f},
    {"freestylemopot/mopo11ducati", 1.0f},   {"freestylemopot/mopo12busa", 0.8f},
    {"freestylemopot/mopo13turbobusa", 0.8f}, {"freestylemopot/mopo14monkey", 1.0f},
}};

inline constexpr int kTurboBike = 12;

inline bool inCatalogue(int bike) { return bike >= 0 && bike < static_cast<int>(kBikeCatalogue.size()); }

// World piece for a world number; empty for the side-on strip. Other worlds draw one of six.
inline constexpr std::array<std::string_view, 6> kWorldPieces = {
    "endless", "endless2", "endless3", "endless4", "endless5", "endless6"};

}  // namespace tg
