/*
 * Reads a timed input script into a checked, time-sorted list of commands. loadScript fetches the
 * text, parseScript goes through it line by line, splitWords breaks up each line, and the verb
 * table decides which commands exist and how many arguments they take. Argument counts, numbers
 * and key names are verified here, so the player can index and convert arguments without checking
 * again. The first bad line stops the parse with a ScriptError.
 */
#include "app/runner/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/input/key_names.h"

namespace tg {
namespace {

struct VerbSpec {
  std::string_view name;
  ScriptVerb verb;
  size_t minArgs, maxArgs;
};

// The limits count only the words after "at SECONDS VERB". Only call has an optional argument:
// object, component and operation, then perhaps a value.
constexpr VerbSpec kVerbs[] = {
    {"press", ScriptVerb::Press, 1, 1},   {"release", ScriptVerb::Release, 1, 1},
    {"click", ScriptVerb::Click, 1, 1},   {"tilt", ScriptVerb::Tilt, 1, 1},
    {"key", ScriptVerb::Key, 1, 1},       {"hold", ScriptVerb::Hold, 1, 1},
    {"unhold", ScriptVerb::Unhold, 1, 1}, {"call", ScriptVerb::Call, 3, 4},
    {"slider", ScriptVerb::Slider, 2, 2}, {"type", ScriptVerb::Type, 2, 2},
    {"quit", ScriptVerb::Quit, 0, 0},
};

// The verbs whose argument must name a key.
bool takesKey(ScriptVerb v) { return v == ScriptVerb::Key || v == ScriptVerb::Hold || v == ScriptVerb::Unhold; }

// Later than any run the command line allows (--seconds is at most 1e6).
constexpr double kMaxTime = 1e6;

// from_chars takes "nan" and "inf"; no script value means either.
bool parseNumber(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

// On a misplaced or unclosed quote, sets ok to false and returns the words read so far; the caller
// has to test ok before using them.
std::vector<std::string> splitWords(std::string_view line, bool& ok) {
  std::vector<std::string> words;
  ok = true;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // '#' opens a comment only where a word would begin, so a#b is one word and a quoted '#' is
    // plain text.
    if (i >= line.size() || line[i] == '#') break;
    std::string w;
    if (line[i] == '"') {
      size_t close = line.find('"', i + 1);
      if (close == std::string_view::npos) {
        ok = false;
        return words;
      }
      // A pair of quotes with nothing between them yields an empty word, which is kept so that
      // type can be given empty text.
      w = std::string(line.substr(i + 1, close - i - 1));
      i = close + 1;
      // A closing quote must be followed by a blank or the end of the line, so "a"b is refused and
      // not read as two words.
      if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        ok = false;
        return words;
      }
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string_view::npos) end = line.size();
      w = std::string(line.substr(i, end - i));
      // A quote inside a bare word, as in a"b, is refused as well.
      if (w.find('"') != std::string::npos) {
        ok = false;
        return words;
      }
      i = end;
    }
    words.push_back(std::move(w));
  }
  return words;
}

std::vector<ScriptCommand> parseScript(std::string_view text, const std::string& fileName) {
  std::vector<ScriptCommand> out;
  int lineNo = 0;
  size_t pos = 0;
  // pos moves past text.size() once the last line is taken, and that ends the loop. Text ending in
  // a newline gives one more, empty line, which is skipped below.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? text.npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Drops the carriage return of a Windows line ending, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Always throws, and the code below depends on that: known is dereferenced with no further
    // test after a failed search.
    auto fail = [&](const std::string& why) {
      throw ScriptError(fileName + ":" + std::to_string(lineNo) + ": " + why + ": " +
                        std::string(line));
    };
    bool ok = true;
    std::vector<std::string> w = splitWords(line, ok);
    if (!ok) fail("unbalanced double quote");
    if (w.empty()) continue;
    if (w[0] != "at" || w.size() < 3) fail("expected \"at SECONDS COMMAND ...\"");
    ScriptCommand cmd;
    cmd.line = lineNo;
    if (!parseNumber(w[1], cmd.at) || cmd.at < 0 || cmd.at > kMaxTime)
      fail("\"" + w[1] + "\" is not a time in seconds (0 to 1000000)");
    auto known = std::find_if(std::begin(kVerbs), std::end(kVerbs),
                             [&](const VerbSpec& v) { return v.name == w[2]; });
    if (known == std::end(kVerbs)) fail("unknown command \"" + w[2] + "\"");
    cmd.verb = known->verb;
    cmd.args.assign(w.begin() + 3, w.end());
    if (cmd.args.size() < known->minArgs || cmd.args.size() > known->maxArgs)
      fail("\"" + w[2] + "\" takes " + std::to_string(known->minArgs) +
           (known->maxArgs != known->minArgs ? " to " + std::to_string(known->maxArgs) : "") +
           " argument(s)");
    // The number is only checked here. The argument stays text, and the player converts it when
    // the command runs.
    double number = 0;
    if (cmd.verb == ScriptVerb::Tilt && !parseNumber(cmd.args[0], number))
      fail("tilt needs a number");
    if (cmd.verb == ScriptVerb::Slider && !parseNumber(cmd.args[1], number))
      fail("slider needs a number");
    // An empty argument gets through only for type, whose text may be empty.
    for (auto& a : cmd.args)
      if (a.empty() && cmd.verb != ScriptVerb::Type) fail("empty name");
    if (takesKey(cmd.verb)) {
      // The name as written is replaced by the one keyNamed returns, so the player can hand it
      // straight to the input.
      std::string key = keyNamed(cmd.args[0]);
      if (key.empty()) fail("no key is named \"" + cmd.args[0] + "\"");
      cmd.args[0] = key;
    }
    out.push_back(std::move(cmd));
  }
  // The player walks the list with a single index and stops at the first command not yet due, so a
  // late command placed ahead of an early one would hold it back.
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.at < b.at; });
  return out;
}

std::vector<ScriptCommand> loadScript(const std::filesystem::path& file) {
  std::error_code ignored;
  // A folder opens as an empty stream on Linux and would run as an empty script.
  if (std::filesystem::is_directory(file, ignored))
    throw ScriptError("cannot read script " + file.string() + ": it is a folder");
  std::ifstream in(file);
  if (!in) throw ScriptError("cannot read script " + file.string());
  std::stringstream ss;
  // Copying an empty file sets the fail bit on ss, but str() still returns empty text, so an empty
  // script gives no commands.
  ss << in.rdbuf();
  return parseScript(ss.str(), file.string());
}

}  // namespace tg
