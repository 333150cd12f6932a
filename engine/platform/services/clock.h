#pragma once

namespace tg {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const CalendarDate&) const = default;
};

// The device's calendar, for the once-a-day counter.
class Clock {
 public:
  virtual ~Clock() = default;
  // Today in local time.
  virtual CalendarDate today() const = 0;
  // Today's day of the month, 1..31, in local time.
  int dayOfMonth() const { return today().day; }
};

class DesktopClock final : public Clock {
 public:
  CalendarDate today() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int day = 1) { setDay(day); }
  CalendarDate today() const override { return date_; }
  // Throws std::out_of_range outside 1..31; the month and year stay.
  void setDay(int day);
  // Throws std::out_of_range for a day the month does not have.
  void setDate(CalendarDate date);

 private:
  CalendarDate date_;
};

}  // namespace tg
