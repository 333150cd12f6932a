/*
 * Checks that opening a window without a display fails with a readable error. The test starts its
 * own program again with the display settings blanked; an environment variable tells the copy to
 * make the real check, and its exit status carries the result back to the parent.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/desktop_frontend.h"

extern char** environ;

namespace tg {
namespace {

// Runs in a child process without a display (SDL keeps its first video set-up for the
// whole process, so the parent cannot test this itself).
TEST(NoDisplay, CreateFailsWithAOneLineReason) {
  if (std::getenv("TG_NO_DISPLAY_CHILD")) {
    std::string error;
    auto f = DesktopFrontend::create({}, &error);
    ASSERT_FALSE(f);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    // Without this return the child would go on to start a child of its own.
    return;
  }
  std::vector<std::string> env = {"TG_NO_DISPLAY_CHILD=1", "DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER=x11"};
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // rfind(prefix, 0) is 0 when the entry begins with the prefix, so DISPLAY=:0 is dropped, while
    // HOME=/root gives non-zero three times and is kept. The values set above then have no rivals.
    if (v.rfind("DISPLAY=", 0) && v.rfind("WAYLAND_DISPLAY=", 0) && v.rfind("SDL_VIDEODRIVER=", 0)) env.push_back(v);
  }
  std::vector<char*> envp;
  // These point into the strings of env, so nothing may be added to it before the spawn.
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=NoDisplay.CreateFailsWithAOneLineReason";
  std::vector<char*> argv = {self.data(), filter.data(), nullptr};
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, self.c_str(), &quiet, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&quiet);
  // rc is checked first because pid may still be -1 after a failed spawn, and waitpid(-1) waits
  // for any child.
  ASSERT_EQ(rc, 0);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's checks failed";
}

}  // namespace
}  // namespace tg
