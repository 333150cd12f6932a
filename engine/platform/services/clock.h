#pragma once

namespace tg {

// The device's calendar, for the once-a-day counter.
class Clock {
 public:
  virtual ~Clock() = default;
  // Today's day of the month, 1..31, in local time.
  virtual int dayOfMonth() const = 0;
};

class DesktopClock final : public Clock {
 public:
  int dayOfMonth() const override;
};

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int day = 1) { setDay(day); }
  int dayOfMonth() const override { return day_; }
  // Throws std::out_of_range outside 1..31.
  void setDay(int day);

 private:
  int day_ = 1;
};

}  // namespace tg
