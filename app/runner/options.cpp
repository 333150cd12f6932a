/*
 * Turns command-line words into a RunOptions, or throws a UsageError that quotes the offending
 * text. parseOptions walks the words once, and small parsers convert and range-check each value as
 * it is met, so later code can narrow the numbers without checking again. Rules that involve two
 * flags wait until the walk is over. Whether a scene, component or file exists is not decided
 * here.
 */
#include "app/runner/options.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace tg {
namespace {

// Frame counts and rates beyond these only overflow the loop arithmetic.
constexpr long kMaxFps = 10000;
constexpr double kMaxSeconds = 1e6;

// Accepts v only if all of it is a number from lo to hi. from_chars stops at the first character
// it cannot use, so "12x" leaves p short of the end and is refused; empty text, a leading space or
// plus sign, and overflow are refused too.
long parseLong(const std::string& flag, const std::string& v, long lo, long hi = LONG_MAX) {
  long out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || p != v.data() + v.size() || out < lo || out > hi)
    throw UsageError(flag + " needs a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ", not \"" + v + "\"");
  return out;
}

double parseSeconds(const std::string& flag, const std::string& v) {
  double out = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // from_chars takes "nan" and "inf"; neither is a run length.
  if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(out) || out < 0 ||
      out > kMaxSeconds)
    throw UsageError(flag + " needs a number of seconds from 0 to " + std::to_string(long(kMaxSeconds)) +
                     ", not \"" + v + "\"");
  return out;
}

// A finite float that is zero or normal: the store keeps it exactly as typed.
bool parseStoreFloat(const std::string& v, float& out) {
  // Text such as 1e-40, below the smallest normal float, is refused, and so is 1e39, which is too
  // large.
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && p == v.data() + v.size() && std::isfinite(out) &&
         (out == 0 || std::isnormal(out));
}

SceneId parseScene(const std::string& v) {
  if (v.empty()) throw UsageError("--scene needs a number or a name");
  // Digits alone make an index and anything else a name: "3" becomes {3, ""} and "Level3" becomes
  // {-1, "Level3"}. "-1" has a non-digit, so it is a name as well.
  bool digits = v.find_first_not_of("0123456789") == std::string::npos;
  // The INT_MAX limit keeps the cast exact; a longer run of digits is an error and does not fall
  // back to being a name.
  if (digits) return {static_cast<int>(parseLong("--scene", v, 0, INT_MAX)), {}};
  return {-1, v};
}

WatchTarget parseWatch(const std::string& v) {
  // Splitting at the last colon lets object names contain colons: "a:b:Motor" is object "a:b" with
  // component "Motor".
  size_t colon = v.rfind(':');
  WatchTarget w;
  if (colon == std::string::npos) {
    w.object = v;
  } else {
    w.object = v.substr(0, colon);
    w.component = v.substr(colon + 1);
  }
  // Testing for the colon separately is what rejects "Bike:", which would otherwise pass as a
  // watch on the object alone.
  if (w.object.empty() || (colon != std::string::npos && w.component.empty()))
    throw UsageError("--watch needs OBJECT or OBJECT:Component, not \"" + v + "\"");
  return w;
}

}  // namespace

StoreSeed parseStoreSeed(const std::string& text) {
  // The first '=' ends the key, so a value may contain more of them: "s:name=a=b" gives key "name"
  // and value "a=b". The key starts at index 2, so eq must be at least 3 for it to be non-empty;
  // "s:k=" is the shortest text accepted, with an empty string as its value.
  size_t eq = text.find('=');
  if (text.size() < 4 || text[1] != ':' || eq == std::string::npos || eq < 3 ||
      (text[0] != 'i' && text[0] != 'f' && text[0] != 's'))
    throw UsageError("--set needs KIND:KEY=VALUE with KIND i, f or s, not \"" + text + "\"");
  StoreSeed s{text[0], text.substr(2, eq - 2), text.substr(eq + 1)};
  // The typed fields are filled only for their own kind. An empty value fails for i and f, as
  // there is no number to read.
  if (s.kind == 'i') {
    auto [p, ec] = std::from_chars(s.value.data(), s.value.data() + s.value.size(), s.intValue);
    if (ec != std::errc() || p != s.value.data() + s.value.size())
      throw UsageError("--set " + text + ": \"" + s.value + "\" is not a 32-bit integer");
  } else if (s.kind == 'f' && !parseStoreFloat(s.value, s.floatValue)) {
    throw UsageError("--set " + text + ": \"" + s.value +
                     "\" is not a finite float (0, or between 1.2e-38 and 3.4e38 in size)");
  }
  return s;
}

RunOptions parseOptions(const std::vector<std::string>& args) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Fetches the word after the current flag and moves i onto it, so the loop does not read it as
    // a flag itself. The word is taken even if it starts with "--". A flag in last place has no
    // value and throws.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(a + " needs a value");
      return args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--scene") o.scene = parseScene(value());
    else if (a == "--save") o.save = value();
    else if (a == "--seed") o.seed = static_cast<unsigned long>(parseLong(a, value(), 0));
    else if (a == "--fps") o.fps = static_cast<int>(parseLong(a, value(), 1, kMaxFps));
    else if (a == "--seconds") o.seconds = parseSeconds(a, value());
    else if (a == "--frames") o.frames = parseLong(a, value(), 1, INT_MAX);
    else if (a == "--script") o.script = value();
    else if (a == "--set") o.sets.push_back(parseStoreSeed(value()));
    else if (a == "--watch") o.watches.push_back(parseWatch(value()));
    else if (a == "--dump") o.dump = value();
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--bench-frames") o.benchFrames = parseLong(a, value(), 1, INT_MAX);
    else if (a == "--content") o.content = value();
    else throw UsageError("unknown argument \"" + a + "\" (see --help)");
  }
  // These checks follow the loop so that the order of the flags does not matter. A repeated
  // single-value flag keeps its last value, while --set and --watch add up.
  if (o.seconds && o.frames) throw UsageError("give --seconds or --frames, not both");
  if (o.headless && (o.screenshot || o.benchFrames))
    throw UsageError("--screenshot and --bench-frames draw in a window; drop --headless");
  return o;
}

const char* usageText() {
  return "usage: twistgrip [--headless] [--scene N|NAME] [--save PATH] [--seed N] [--fps N]\n"
         "                 [--seconds S | --frames N] [--script FILE] [--set KIND:KEY=VALUE]...\n"
         "                 [--watch OBJECT[:Component]]... [--dump FILE] [--screenshot FILE]\n"
         "                 [--bench-frames N] [--content DIR]\n";
}

}  // namespace tg
