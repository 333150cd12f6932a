#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../support/temp_content.h"
#include "../support/temp_dir.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

// Another run of this very test (a second build of the same tests) makes and removes its own
// folders while this one still uses its files.
TEST(TestFolders, AnotherRunOfTheSameTestLeavesOurFilesAlone) {
  testing::TempContent content;
  content.scene("0", "{}");
  const testing::TempDir scratch{"tg-folders"};
  std::ofstream(scratch / "save.db") << "x";

  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    {
      testing::TempContent other;
      other.scene("0", "{}");
      const testing::TempDir otherScratch{"tg-folders"};
      std::ofstream(otherScratch / "save.db") << "y";
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(fs::exists(content.dir() / "scenes" / "0.json"));
  EXPECT_TRUE(fs::exists(scratch / "save.db"));
}

TEST(TestFolders, AFolderGoesWithEverythingInIt) {
  fs::path kept;
  {
    const testing::TempDir scratch{"tg-folders"};
    kept = scratch.path();
    fs::create_directories(scratch / "a" / "b");
    std::ofstream(scratch / "a" / "b" / "c.txt") << "c";
    EXPECT_TRUE(fs::is_directory(kept));
  }
  EXPECT_FALSE(fs::exists(kept));
}

}  // namespace
}  // namespace tg
