/*
 * Reads the bike list from JSON into a checked, index-ordered catalogue. Any bad entry stops the
 * load with an error that names the file and bike, and a separate check compares the template
 * paths with the resources.
 */
#include "game/riding/bike_catalogue.h"

#include "engine/content/config_fields.h"
#include "engine/content/content_error.h"
#include "engine/content/resources.h"

namespace tg {

// Entries are checked in order, so the first bad one is reported and no partial catalogue is
// returned.
BikeCatalogue BikeCatalogue::load(const std::filesystem::path& file) {
  BikeCatalogue c;
  c.file_ = file.string();
  const nlohmann::json table = readJsonFile(file);
  const nlohmann::json& list = configList(table, "bikes", c.file_);
  if (list.empty()) throw ContentError(c.file_ + ": \"bikes\" lists no bike");
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string where = c.file_ + ": bike " + std::to_string(i);
    // The index is the save keys' and the garage's: the list must read 0, 1, 2... so an edit
    // that drops a bike cannot shift the others' saves silently.
    if (configInt(list[i], "index", where) != static_cast<int>(i))
      throw ContentError(where + ": \"index\" must be " + std::to_string(i) + ", bikes are listed in order");
    CatalogueBike bike{configString(list[i], "template", where), configNumber(list[i], "pitchFactor", where)};
    // The negated test also rejects NaN, which "<= 0" would let through.
    if (!(bike.pitchFactor > 0)) throw ContentError(where + ": \"pitchFactor\" must be above 0");
    c.bikes_.push_back(std::move(bike));
  }
  return c;
}

const BikeCatalogue& bikeCatalogue(Resources& resources) { return resources.config<BikeCatalogue>("bikes"); }

// Kept apart from load, which sees only the JSON file and has no resources to ask.
void checkBikeTemplates(const BikeCatalogue& catalogue, const Resources& resources) {
  for (size_t i = 0; i < catalogue.bikes().size(); ++i)
    if (!resources.templateExists(catalogue.bikes()[i].path))
      throw ContentError(catalogue.file() + ": bike " + std::to_string(i) + " names template \"" +
                         catalogue.bikes()[i].path + "\", which is missing");
}

}  // namespace tg
