#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "app/runner/options.h"
#include "engine/core/context.h"

namespace tg {

class SaveStore;

// The end-of-run report: scene, every store key with its kind and value, and each watched
// object's presence, activity, pose and registered fields.
nlohmann::json buildDump(Context& ctx, const std::vector<WatchTarget>& watches);
nlohmann::json storeJson(const SaveStore& store);
nlohmann::json watchJson(Context& ctx, const WatchTarget& w);

}  // namespace tg
