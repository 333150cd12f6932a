#include "engine/platform/services/clock.h"

#include <ctime>
#include <stdexcept>
#include <string>

namespace tg {

int DesktopClock::dayOfMonth() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) throw std::runtime_error("cannot read the local date");
  return local.tm_mday;
}

void FakeClock::setDay(int day) {
  if (day < 1 || day > 31)
    throw std::out_of_range("day of month " + std::to_string(day) + " is not in 1..31");
  day_ = day;
}

}  // namespace tg
