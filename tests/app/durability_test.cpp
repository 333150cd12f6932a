// Kills the real program at random moments and checks that the save never loses a
// commit or comes back damaged.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../support/numbered.h"
#include "../support/temp_dir.h"
#include "engine/store/save_store.h"

namespace tg {
namespace {
namespace fs = std::filesystem;

constexpr int kRounds = 30;
constexpr int kRecoveryRounds = 10;
constexpr int kRewrittenKeys = 200;  // one commit of this many keys per round

struct Durability : ::testing::Test {
  testing::TempDir dir{"tg_durability"};
  fs::path save = dir / "save.db";
  std::mt19937 random{std::random_device{}()};

  // Starts the game, lets it run for `delay` and kills it with SIGKILL; no delay lets
  // a run of `frames` end by itself.
  void runAndKill(std::vector<std::string> extra, std::optional<std::chrono::microseconds> delay,
                  int frames = 100000) {
    std::vector<std::string> args = {TG_BINARY_DIR "/twistgrip", "--headless",  "--content",
                                     TG_SOURCE_DIR "/content",  "--save",      save.string(),
                                     "--scene",                 "0",           "--frames",
                                     std::to_string(frames)};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execv(argv[0], argv.data());
      _exit(127);
    }
    ASSERT_GT(child, 0);
    if (delay) {
      std::this_thread::sleep_for(*delay);
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "exit " << WEXITSTATUS(status);
  }

  std::chrono::microseconds someMoment(std::chrono::microseconds most) {
    return std::chrono::microseconds(
        std::uniform_int_distribution<long>(0, static_cast<long>(most.count()))(random));
  }

  // How long one start takes up to its first frames, so the kills spread over start-up,
  // recovery, backup and the commits whatever the build's speed.
  std::chrono::microseconds startUpTime() {
    const auto begin = std::chrono::steady_clock::now();
    runAndKill({}, std::nullopt, 2);
    fs::remove_all(dir.path());
    fs::create_directories(dir.path());
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 begin);
  }
};

TEST_F(Durability, SigkillDuringCommitsAndRecoveryLosesNoCommittedValue) {
  const auto startUp = startUpTime();
  std::vector<int> confirmed;  // rounds whose commit the store showed afterwards
  int round = 0;
  for (int i = 1; i <= kRounds; ++i) {
    SCOPED_TRACE("round " + std::to_string(i));
    std::vector<std::string> sets = {"--set", "i:round=" + std::to_string(i), "--set",
                                     "i:k" + std::to_string(i) + "=" + std::to_string(i)};
    for (int k = 0; k < kRewrittenKeys; ++k) {
      sets.push_back("--set");
      sets.push_back("i:r" + std::to_string(k) + "=" + std::to_string(i));
    }
    runAndKill(sets, someMoment(startUp * 3 / 2));

    std::string notice;
    auto store = SaveStore::open(save, &notice);
    EXPECT_TRUE(notice.empty()) << notice;
    const int now = store->getInt("round");
    ASSERT_TRUE(now == i || now == round) << "round key " << now << " after " << round;
    round = now;
    if (now == i) confirmed.push_back(i);
    for (int k = 0; k < kRewrittenKeys; ++k)
      ASSERT_EQ(store->getInt(testing::numbered("r", k)), round) << "a commit came back half applied";
    for (int j : confirmed) ASSERT_EQ(store->getInt(testing::numbered("k", j)), j) << "lost round " << j;
  }
  EXPECT_FALSE(confirmed.empty()) << "no kill landed after a commit; the test proved nothing";
  std::printf("durability: start-up %ld us, %d rounds, %zu with the commit landed\n",
              static_cast<long>(startUp.count()), kRounds, confirmed.size());

  // Recovery: the opens above left a backup of exactly this state.
  // Recovery is the first thing a start does, so these kills come early.
  for (int r = 0; r < kRecoveryRounds; ++r) {
    const auto moment = someMoment(startUp / 2);
    SCOPED_TRACE("recovery killed after " + std::to_string(moment.count()) + " us");
    std::ofstream(save, std::ios::binary | std::ios::trunc) << std::string(8192, '\xa5');
    runAndKill({}, moment);
    std::string notice;
    auto store = SaveStore::open(save, &notice);
    EXPECT_EQ(notice.find("from the beginning"), std::string::npos) << notice;
    EXPECT_EQ(store->getInt("round"), round);
    for (int k = 0; k < kRewrittenKeys; ++k) ASSERT_EQ(store->getInt(testing::numbered("r", k)), round);
    for (int j : confirmed) ASSERT_EQ(store->getInt(testing::numbered("k", j)), j) << "lost round " << j;
  }
}

}  // namespace
}  // namespace tg
