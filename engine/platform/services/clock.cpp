/*
 * Gets the date from the system's local time, or from a stored value that can be set by hand and
 * is checked before it is kept.
 */
#include "engine/platform/services/clock.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace tg {

CalendarDate DesktopClock::today() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) throw std::runtime_error("cannot read the local date");
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void FakeClock::setDay(int day) {
  if (day < 1 || day > 31)
    throw std::out_of_range("day of month " + std::to_string(day) + " is not in 1..31");
  date_.day = day;
}

void FakeClock::setDate(CalendarDate date) {
  using namespace std::chrono;
  const year_month_day ymd{year{date.year}, month{static_cast<unsigned>(date.month)},
                           day{static_cast<unsigned>(date.day)}};
  if (date.month < 1 || date.day < 1 || !ymd.ok())
    throw std::out_of_range("no such date " + std::to_string(date.year) + "-" + std::to_string(date.month) + "-" +
                            std::to_string(date.day));
  // Assigned after the check, so a refused date leaves the old one in place.
  date_ = date;
}

}  // namespace tg
