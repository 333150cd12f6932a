#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/store_database.h"

namespace tg {

// "<file>.bak": the copy taken each time a sound file is opened.
std::filesystem::path backupPathFor(const std::filesystem::path& file);

// Opens the save file. A sound file is backed up first. A damaged one is moved aside
// (never deleted), its backup restored when that is sound, else the store starts
// empty; either way one line for the player goes to *notice. `notice` is cleared
// when nothing had to be recovered. Throws StoreError on real failures.
std::unique_ptr<StoreDatabase> openWithRecovery(const std::filesystem::path& file,
                                                std::string* notice);

}  // namespace tg
