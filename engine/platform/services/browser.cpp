#include "engine/platform/services/browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "engine/platform/services/web_address.h"

namespace tg {

#ifdef __EMSCRIPTEN__
// A page starts no programs; it opens addresses itself (PageBrowser).
bool launchDetached(const std::vector<std::string>&) { return false; }
#else
namespace {

// Runs in the grandchild: only async-signal-safe calls from here on.
[[noreturn]] void execProgram(char* const* argv, int errorPipe) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  setsid();
  // The browser must not inherit the game's files and sockets; the error pipe
  // closes itself on exec.
  const auto keep = static_cast<unsigned>(errorPipe);
  if (keep > 3) close_range(3, keep - 1, 0);
  close_range(keep < 3 ? 3 : keep + 1, ~0U, 0);
  execvp(argv[0], argv);
  const int error = errno;
  [[maybe_unused]] const auto written = write(errorPipe, &error, sizeof error);
  _exit(127);
}

// Runs in the intermediate child, which exits at once so the program is adopted by init.
[[noreturn]] void forkProgram(char* const* argv, int errorPipe) {
  const pid_t grandchild = fork();
  if (grandchild == 0) execProgram(argv, errorPipe);
  if (grandchild < 0) {
    const int error = errno;
    [[maybe_unused]] const auto written = write(errorPipe, &error, sizeof error);
    _exit(1);
  }
  _exit(0);
}

bool waitForChild(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Blocks only until the program has been exec'd: the pipe closes on exec, or carries errno.
bool execSucceeded(int errorPipe) {
  int error = 0;
  ssize_t got = 0;
  do {
    got = read(errorPipe, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == 0;
}

}  // namespace

bool launchDetached(const std::vector<std::string>& args) {
  if (args.empty() || args.front().empty()) return false;
  // Built before fork: the children must not allocate.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    forkProgram(argv.data(), pipeEnds[1]);
  }
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return false;
  }
  const bool forked = waitForChild(child);
  const bool started = execSucceeded(pipeEnds[0]);
  close(pipeEnds[0]);
  return forked && started;
}
#endif

DesktopBrowser::DesktopBrowser(Launcher launcher) : launcher_(std::move(launcher)) {}

bool DesktopBrowser::open(std::string_view url) {
  if (!isWebAddress(url) || !launcher_) return false;
  return launcher_({"xdg-open", std::string(url)});
}

bool FakeBrowser::open(std::string_view url) {
  if (!isWebAddress(url)) return false;
  opened_.emplace_back(url);
  return true;
}

}  // namespace tg
