#pragma once

namespace tg {

// The advertising service, started when the garage starts. Nothing is rewarded.
class Adverts {
 public:
  virtual ~Adverts() = default;
  virtual void start() = 0;
  virtual bool started() const = 0;
};

// There is no ad network on the desktop: starting only records that it happened.
class DesktopAdverts final : public Adverts {
 public:
  void start() override { started_ = true; }
  bool started() const override { return started_; }

 private:
  bool started_ = false;
};

// Counts the starts, so a test can tell one start from several.
class FakeAdverts final : public Adverts {
 public:
  void start() override { ++starts_; }
  bool started() const override { return starts_ > 0; }
  int starts() const { return starts_; }

 private:
  int starts_ = 0;
};

}  // namespace tg
