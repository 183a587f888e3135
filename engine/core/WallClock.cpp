/*
 * Converts between date text, seconds and calendar fields, and tells the current time. setStart()
 * stores an optional start that now() consults: with one, time follows the world's clock,
 * otherwise the system's. Seconds are plain local time; the conversions apply no time zone.
 */
#include "engine/core/WallClock.hpp"

#include <cmath>
#include <ctime>

#include "engine/core/World.hpp"

namespace engine::wallclock {
namespace {

std::optional<int64_t>& start() {
  static std::optional<int64_t> s;
  return s;
}

// Days from 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
int64_t daysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, so a leap day comes last. 1970-01-01 is taken as day 306 of year
  // 1969, which gives 719468 before the final subtraction and so 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = int(doy - (153 * mp + 2) / 5 + 1);
  m = int(mp < 10 ? mp + 3 : mp - 9);
  y = int(yoe + era * 400 + (m <= 2));
}

// The caller must make sure that at + n lies within `t`; parse() does so by its length check.
bool digits(const std::string& t, size_t at, size_t n, int& out) {
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    out = out * 10 + (t[i] - '0');
  }
  return true;
}

}  // namespace

bool parse(const std::string& t, int64_t& out) {
  if (t.size() != 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
    return false;
  int y, mo, d, h, mi, s;
  if (!digits(t, 0, 4, y) || !digits(t, 5, 2, mo) || !digits(t, 8, 2, d) || !digits(t, 11, 2, h) ||
      !digits(t, 14, 2, mi) || !digits(t, 17, 2, s))
    return false;
  if (mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The bool adds one day to February in leap years: 2000 has a 29th, 1900 does not.
  if (d > kDays[mo - 1] + (mo == 2 && leap)) return false;
  out = daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

DateTime fromSeconds(int64_t s) {
  // Rounds down for times before 1970 too: -1 gives day -1 and rest 86399, which is 23:59:59 on
  // 1969-12-31.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  int64_t rest = s - days * 86400;
  DateTime t;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = int(rest / 3600);
  t.minute = int(rest / 60 % 60);
  t.second = int(rest % 60);
  return t;
}

void setStart(std::optional<int64_t> seconds) {
  start() = seconds;
}

DateTime now() {
  if (start()) {
    // With no world alive the started clock stands at its start.
    double run = World::hasCurrent() ? World::current().clock.unscaledTime : 0.0;
    return fromSeconds(*start() + int64_t(std::floor(run)));
  }
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace engine::wallclock
