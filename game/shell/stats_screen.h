#pragma once
// The garage's statistics screen: one text object per record line.
#include <string>

namespace tg {

class Scene;
class SaveStore;

// The line a text object of the statistics screen shows, from the saved records.
std::string statisticsLine(const std::string& textObject, const SaveStore& st);
void fillStatistics(Scene& s, const SaveStore& st);

}  // namespace tg
