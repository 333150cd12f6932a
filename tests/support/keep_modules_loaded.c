/* Preloaded by the asan test preset only. SDL and the GL driver unload D-Bus and the
   driver at shutdown, after which LeakSanitizer can no longer name the module of their
   process-lifetime allocations and tests/lsan.supp cannot match them. Keeping every
   module loaded until exit lets the suppressions name exactly those libraries. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
