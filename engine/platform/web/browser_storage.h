#pragma once
// Lasting files in a browser: a folder on IndexedDB (IDBFS). Its files live in memory and
// reach IndexedDB only when copied over, so the store's file is copied after every commit
// that wrote something, one copy at a time, the newest state last.
#include <cstdint>
#include <string>

namespace tg {

class SaveStore;

// Mounts `dir` and loads what IndexedDB holds into it, then calls ready (the store may be
// opened from then on). Returns at once; ready runs from the browser's event loop.
void mountBrowserStorage(const std::string& dir, void (*ready)());

class BrowserStorage {
 public:
  // Once per frame, after the engine's commit.
  void afterFrame(const SaveStore& store);

 private:
  std::uint64_t synced_ = 0;
};

}  // namespace tg
