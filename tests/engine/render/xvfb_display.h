#pragma once
#include <string>
#include <sys/types.h>

namespace tg::testing_render {

// A private X server for the tests of one program: started on a free display number (the
// server picks it), with DISPLAY and Mesa's software renderer set for this process.
class XvfbDisplay {
 public:
  // Starts once; later calls report the first outcome.
  static XvfbDisplay& shared();
  bool running() const { return pid_ > 0; }
  const std::string& problem() const { return problem_; }
  ~XvfbDisplay();

 private:
  XvfbDisplay();
  pid_t pid_ = -1;
  std::string problem_;
};

}  // namespace tg::testing_render
