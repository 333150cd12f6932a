/*
 * Picks the data directory and assembles the bundle of services. defaultDataDir only gathers the
 * environment's values and leaves the choice to dataDirFor, which depends on nothing but its
 * arguments. desktop and fake each fill every member of the bundle, with working services or with
 * fakes.
 */
#include "engine/platform/services/services.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/platform/services/local_account.h"
#include "engine/platform/web/page_browser.h"

namespace tg {
namespace {

constexpr const char* kAppFolder = "twistgrip";

}  // namespace

std::filesystem::path dataDirFor(const char* xdgDataHome, const char* home) {
  // Relative values are invalid under the XDG rules and are ignored.
  if (xdgDataHome != nullptr && *xdgDataHome == '/')
    return std::filesystem::path(xdgDataHome) / kAppFolder;
  // With XDG_DATA_HOME "data" and home "/home/u" the relative value is passed over and the result
  // is /home/u/.local/share/twistgrip.
  if (home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
  throw std::runtime_error(
      "no data directory: neither XDG_DATA_HOME nor a home directory is known");
}

std::filesystem::path defaultDataDir() {
  const char* home = std::getenv("HOME");
  // The database is asked only when $HOME is unset or empty. The string is a named local so that
  // its c_str() stays valid through the call below.
  const std::string passwdHome =
      (home == nullptr || *home == '\0') ? localAccount(getuid()).home : std::string();
  return dataDirFor(std::getenv("XDG_DATA_HOME"), passwdHome.empty() ? home : passwdHome.c_str());
}

Services Services::desktop(const ServiceConfig& config) {
  Services services;
#ifdef __EMSCRIPTEN__
  services.browser = std::make_unique<PageBrowser>();
#else
  services.browser = std::make_unique<DesktopBrowser>();
#endif
  services.clock = std::make_unique<DesktopClock>();
  services.analytics = std::make_unique<DesktopAnalytics>(config.dataDir);
  services.player = std::make_unique<DesktopPlayerService>();
  services.adverts = std::make_unique<DesktopAdverts>();
  services.links = config.links;
  return services;
}

Services Services::fake(Links links) {
  Services services;
  services.browser = std::make_unique<FakeBrowser>();
  services.clock = std::make_unique<FakeClock>();
  services.analytics = std::make_unique<FakeAnalytics>();
  services.player = std::make_unique<FakePlayerService>();
  services.adverts = std::make_unique<FakeAdverts>();
  services.links = std::move(links);
  return services;
}

}  // namespace tg
