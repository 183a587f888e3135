// The local date and time of day, as the game sees them. By default the system's local time; a
// run may instead start the clock at a given local time, from which it runs on in the world's
// unscaled time, so tests and headless runs see the same days every time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine::wallclock {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
};

// "YYYY-MM-DDTHH:MM:SS" (a real calendar date, 24-hour time) to seconds since 1970-01-01T00:00:00
// of the same time zone; false for any other text.
bool parse(const std::string& text, int64_t& out);
DateTime fromSeconds(int64_t seconds);

// Starts the clock at `seconds` (local, as parse gives) at the current world's unscaled time 0;
// nullopt goes back to the system's clock.
void setStart(std::optional<int64_t> seconds);
// Now: the started clock plus the current world's unscaled time, or the system's local time.
DateTime now();

}  // namespace engine::wallclock
