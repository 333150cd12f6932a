#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tg {

// A script that cannot be run as written: names the file and line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class ScriptVerb { Press, Release, Click, Tilt, Key, Hold, Unhold, Call, Slider, Type, Quit };

struct ScriptCommand {
  double at = 0;  // unscaled seconds since start
  ScriptVerb verb = ScriptVerb::Quit;
  std::vector<std::string> args;
  int line = 0;
};

// One command per line: "at T verb args...", '#' starts a comment, names with spaces in
// double quotes. Commands come back sorted by time, keeping file order for equal times.
std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName);
std::vector<ScriptCommand> loadScript(const std::filesystem::path& file);
// Splits a line into words, honouring double quotes; throws on an unclosed quote.
std::vector<std::string> splitWords(std::string_view line, bool& ok);

}  // namespace tg
