#pragma once
// The motorbikes by bike index, as content/config/bikes.json lists them. The garage card of each
// bike is written into its template by tools/gen_content from the same file.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

class Resources;

struct CatalogueBike {
  std::string path;          // resources path of the bike's template
  float pitchFactor = 1.0f;  // engine-sound pitch multiplier, above 0
};

class BikeCatalogue {
 public:
  // Throws ContentError naming the file and the bike for a bad entry.
  static BikeCatalogue load(const std::filesystem::path& file);

  bool contains(int bike) const { return bike >= 0 && bike < static_cast<int>(bikes_.size()); }
  // Callers check contains first.
  const CatalogueBike& at(int bike) const { return bikes_.at(static_cast<size_t>(bike)); }
  const std::vector<CatalogueBike>& bikes() const { return bikes_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::vector<CatalogueBike> bikes_;
};

// The game's catalogue, content/config/bikes.json, read once.
const BikeCatalogue& bikeCatalogue(Resources& resources);
// Throws ContentError naming the catalogue and the first bike whose template is missing.
void checkBikeTemplates(const BikeCatalogue& catalogue, const Resources& resources);

inline constexpr int kTurboBike = 12;

// World piece for a world number; empty for the side-on strip. Other worlds draw one of six.
inline constexpr std::array<std::string_view, 6> kWorldPieces = {
    "endless", "endless2", "endless3", "endless4", "endless5", "endless6"};

}  // namespace tg
