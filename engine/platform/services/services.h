#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/services/adverts.h"
#include "engine/platform/services/analytics.h"
#include "engine/platform/services/browser.h"
#include "engine/platform/services/clock.h"
#include "engine/platform/services/links.h"
#include "engine/platform/services/player_service.h"

namespace tg {

struct ServiceConfig {
  std::filesystem::path dataDir;  // where analytics.jsonl is written
  Links links;
};

// $XDG_DATA_HOME/twistgrip when that is set to an absolute path, else
// <home>/.local/share/twistgrip. Throws std::runtime_error when neither is known.
std::filesystem::path dataDirFor(const char* xdgDataHome, const char* home);

// dataDirFor with the environment's values; the home directory falls back to the
// password database when $HOME is unset.
std::filesystem::path defaultDataDir();

// One of each outside service, handed to the game as a bundle.
class Services {
 public:
  std::unique_ptr<Browser> browser;
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<PlayerService> player;
  std::unique_ptr<Adverts> adverts;
  Links links;

  static Services desktop(const ServiceConfig& config);
  // Recording fakes (FakeBrowser, FakeClock, ...); a test reaches their records
  // with dynamic_cast, e.g. dynamic_cast<FakeBrowser&>(*services.browser).
  static Services fake(Links links = {});
};

}  // namespace tg
