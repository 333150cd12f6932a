#pragma once
// Something that can hold down an on-screen button by its object name. The window layer
// implements it with the canvas buttons; controllers and mapped keys press through it.
#include <string>
#include <vector>

namespace tg {

class Presser {
 public:
  virtual ~Presser() = default;
  // Names that match no button are ignored by the implementation.
  virtual void press(const std::string& objectName) = 0;
  virtual void release(const std::string& objectName) = 0;
};

// Keeps every call as "press Name" / "release Name", for tests.
class RecordingPresser : public Presser {
 public:
  std::vector<std::string> events;
  void press(const std::string& objectName) override { events.push_back("press " + objectName); }
  void release(const std::string& objectName) override { events.push_back("release " + objectName); }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
};

}  // namespace tg
