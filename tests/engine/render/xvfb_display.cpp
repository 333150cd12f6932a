/*
 * Starts a private Xvfb server for the test process and stops it at exit. The constructor hands
 * the server one end of a pipe, waits for the display number on the other and puts it into
 * DISPLAY, so it has to run before a window is opened. On failure pid_ stays -1 and problem_ holds
 * the reason.
 */
#include "xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace tg::testing_render {

XvfbDisplay& XvfbDisplay::shared() {
  static XvfbDisplay d;
  return d;
}

XvfbDisplay::XvfbDisplay() {
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "cannot make a pipe for Xvfb";
    return;
  }
  std::string fd = std::to_string(fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the write end closed, a server that dies ends the read at once
  // instead of leaving it to time out.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    problem_ = "Xvfb is not installed (apt-get install xvfb)";
    return;
  }
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Waits up to 10 seconds for each byte; a newline, a closed pipe or the timeout ends the number.
  while (poll(&p, 1, 10000) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    problem_ = "Xvfb did not start";
    return;
  }
  pid_ = pid;
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ > 0) {
    // The server is asked to stop and then waited for, so no zombie process is left.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

}  // namespace tg::testing_render
