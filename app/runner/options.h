#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace tg {

// A command line the program cannot run; the message says which argument.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StoreSeed {
  char kind = 'i';  // 'i', 'f' or 's'
  std::string key;
  std::string value;
  std::int32_t intValue = 0;  // value read as kind 'i'
  float floatValue = 0;       // value read as kind 'f'
};

struct WatchTarget {
  std::string object;
  std::string component;  // empty: the object only
  std::string text() const { return component.empty() ? object : object + ":" + component; }
};

struct RunOptions {
  bool headless = false;
  SceneId scene{0, {}};
  std::optional<std::filesystem::path> save;
  std::optional<unsigned long> seed;
  int fps = 60;
  std::optional<double> seconds;
  std::optional<long> frames;
  std::optional<std::filesystem::path> script;
  std::vector<StoreSeed> sets;
  std::vector<WatchTarget> watches;
  std::optional<std::filesystem::path> dump;
  std::optional<std::filesystem::path> screenshot;
  std::optional<long> benchFrames;
  std::optional<std::filesystem::path> content;
  bool help = false;
};

// Throws UsageError naming the bad argument.
RunOptions parseOptions(const std::vector<std::string>& args);
StoreSeed parseStoreSeed(const std::string& text);
const char* usageText();

}  // namespace tg
