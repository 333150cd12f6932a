/*
 * Keeps the save folder in step with IndexedDB: one load at mounting, then a copy back whenever
 * the store's count of written commits has changed since the last frame that asked for one.
 */
#include "engine/platform/web/browser_storage.h"

#include "engine/store/save_store.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tg {

void mountBrowserStorage(const std::string& dir, void (*ready)()) {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    var dir = UTF8ToString($0);
    var ready = $1;
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
    FS.syncfs(true, function(err) {
      if (err) {
        var why = 'cannot read saved progress (' + err + '); this visit will not be kept';
        console.error('twistgrip: ' + why);
        if (Module.tgNotice) Module.tgNotice(why);
      }
      // Reached after a failed load too, so the game still starts.
      wasmTable.get(ready)();
    });
  }, dir.c_str(), ready);
#else
  (void)dir;
  ready();
#endif
}

void BrowserStorage::afterFrame(const SaveStore& store) {
  if (store.writtenCommits() == synced_) return;
  // Noted when the copy is requested, not when it ends, so idle frames do not ask again.
  synced_ = store.writtenCommits();
#ifdef __EMSCRIPTEN__
  // A copy asked for while one runs waits for it and then copies the newest state.
  EM_ASM({
    var run = function() {
      Module.tgSyncing = true;
      // Cleared before the copy starts: three requests during one copy lead to a single further
      // copy.
      Module.tgSyncAgain = false;
      FS.syncfs(false, function(err) {
        if (err) {
          console.error('twistgrip: cannot keep progress: ' + err);
          if (Module.tgNotice) Module.tgNotice('progress cannot be kept in this browser (' + err + ')');
        }
        Module.tgSyncing = false;
        if (Module.tgSyncAgain) run();
        else if (Module.tgSynced) Module.tgSynced();
      });
    };
    if (Module.tgSyncing) Module.tgSyncAgain = true;
    else run();
  });
#endif
}

}  // namespace tg
