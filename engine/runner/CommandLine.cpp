/*
 * Turns the argument words into a RunOptions in one pass from left to right, then checks the
 * options that depend on each other. Results gather in a local copy that is handed over only at
 * the very end, so a failed parse leaves the caller's options as they were and puts one message in
 * error. When an option with a required value is repeated, the last one wins.
 */
#include "engine/runner/CommandLine.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/TextFile.hpp"

namespace engine {
namespace {

// True only when the whole string is one number that fits T. from_chars accepts no leading space
// or plus sign, reports a value out of range, and stops at the first character it cannot use; the
// end check then refuses leftovers, so "12" passes and "12x" does not. An unsigned T refuses a
// minus sign as well.
template <class T>
bool number(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

// Plain text that the parser does not read: a new option needs both a branch in parseCommandLine()
// and a mention here.
const char* usageText() {
  return "usage: game [--headless] [--scene NAME|INDEX|FILE] [--frames N] [--dt SECONDS]\n"
         "            [--size WxH] [--seed N] [--input FILE] [--prefs FILE] [--dump FILE] [--log FILE]\n"
         "            [--host FILE] [--screenshot FILE [--screenshot-frame N]] [--hashes FILE]\n"
         "            [--check] [--sample] [--fullscreen] [--build FILE]\n"
         "            [--lang zh|en] [--export-texts [FILE]]\n"
         "            [--monkey SEED]\n"
         "see docs/runner.md\n";
}

bool parseCommandLine(const std::vector<std::string>& args, RunOptions& o, std::string& error) {
  RunOptions r;
  bool shotFrameGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next word as the value and moves i past it, so the loop does not read it as an
    // option. The word may itself start with dashes; a missing or empty one is an error.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      r.headless = true;
    } else if (a == "--check") {
      r.check = true;
    } else if (a == "--sample") {
      r.sample = true;
    } else if (a == "--fullscreen") {
      r.fullscreen = true;
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option later in the line still fails.
      r.help = true;
    } else if (a == "--scene") {
      if (!value(r.scene)) return false;
    } else if (a == "--frames") {
      if (!value(v)) return false;
      // In the return below, the comma operator sets error first and then yields false; the other
      // checks use the same form.
      if (!number(v, r.frames) || r.frames < 1)
        return error = "--frames: expected a whole number of 1 or more, got " + shownText(v), false;
    } else if (a == "--dt") {
      if (!value(v)) return false;
      double d = 0;
      // The frame time is a float: what rounds to 0 (or to a denormal) is no frame time.
      if (!number(v, d) || !(d > 0) || !std::isfinite(d) || d > 1 || !std::isnormal(float(d)))
        return error = "--dt: expected seconds above 0 and at most 1, got " + shownText(v), false;
      r.dt = float(d);
    } else if (a == "--size") {
      if (!value(v)) return false;
      size_t x = v.find('x');
      // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2"
      // for the height, which number() refuses. The npos test must come first, because x + 1 would
      // wrap round to 0.
      if (x == std::string::npos || !number(v.substr(0, x), r.width) || !number(v.substr(x + 1), r.height) ||
          r.width < 1 || r.height < 1 || r.width > 16384 || r.height > 16384)
        return error = "--size: expected WIDTHxHEIGHT in pixels (for example 1280x720), got " + shownText(v),
               false;
    } else if (a == "--seed") {
      if (!value(v)) return false;
      if (!number(v, r.seed))
        return error = "--seed: expected a whole number from 0 to 4294967295, got " + shownText(v), false;
    } else if (a == "--monkey") {
      if (!value(v)) return false;
      if (!number(v, r.monkeySeed))
        return error = "--monkey: expected a seed from 0 to 4294967295, got " + shownText(v), false;
      r.monkey = true;
    } else if (a == "--screenshot-frame") {
      if (!value(v)) return false;
      if (!number(v, r.screenshotFrame) || r.screenshotFrame < 1)
        return error = "--screenshot-frame: expected a frame number of 1 or more, got " + shownText(v), false;
      shotFrameGiven = true;
    } else if (a == "--input") {
      if (!value(r.input)) return false;
    } else if (a == "--prefs") {
      if (!value(r.prefs)) return false;
    } else if (a == "--dump") {
      if (!value(r.dump)) return false;
    } else if (a == "--log") {
      if (!value(r.log)) return false;
    } else if (a == "--host") {
      if (!value(r.host)) return false;
    } else if (a == "--screenshot") {
      if (!value(r.screenshot)) return false;
    } else if (a == "--build") {
      if (!value(r.build)) return false;
    } else if (a == "--hashes") {
      if (!value(r.hashes)) return false;
    } else if (a == "--lang") {
      if (!value(r.lang)) return false;
      if (r.lang != "zh" && r.lang != "en")
        return error = "--lang: expected zh or en, got " + shownText(r.lang), false;
    } else if (a == "--export-texts") {
      r.exportTexts = true;
      // The file is optional: a next word that is not an option names it.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1].rfind("--", 0) != 0)
        r.exportFile = args[++i];
    } else {
      error = "unknown option " + shownText(a);
      return false;
    }
  }
  // Checked after the loop so that the two options may come in either order.
  if (shotFrameGiven && r.screenshot.empty())
    return error = "--screenshot-frame needs --screenshot FILE", false;
  // The last frame if it is known beforehand, otherwise 0, which skips the check. A headless run
  // without --frames ends at 600, so --screenshot-frame 700 is refused there, while a window
  // without --frames accepts it. The default of -1 passes every time.
  long long last = r.frames ? r.frames : (r.headless ? RunOptions::kDefaultFrames : 0);
  if (last && r.screenshotFrame > last)
    return error = "--screenshot-frame " + std::to_string(r.screenshotFrame) + " is after the last frame (" +
                   std::to_string(last) + ")",
           false;
  o = r;
  return true;
}

}  // namespace engine
