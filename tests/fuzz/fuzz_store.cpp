// The save store opening arbitrary bytes as its file: it opens (recovering when it must)
// or throws StoreError naming the file; what it opened must take a write and a commit.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/store/save_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fs::path folder =
      fs::temp_directory_path() / ("tg-fuzz-store-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "save.db";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                              static_cast<std::streamsize>(size));
  try {
    std::string notice;
    auto store = tg::SaveStore::open(file, &notice);
    for (const tg::StoreEntry& entry : store->entries()) store->hasKey(entry.key);
    store->setInt("coins", store->getInt("coins") + 1);
    store->commit();
  } catch (const tg::StoreError& error) {
    if (std::string(error.what()).find(file.string()) == std::string::npos) {
      std::fprintf(stderr, "store error without the file name: %s\n", error.what());
      std::abort();
    }
  }
  return 0;
}
