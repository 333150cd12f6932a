#include "engine/store/save_store.h"
#include "engine/store/keys.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "store_fixture.h"

namespace tg {
namespace {

class SaveStoreCrash : public testing::StoreFileTest {
 protected:
  // Runs `body` in a child process that ends without any destructor or exit handler,
  // like a killed game. Returns the child's exit code.
  template <class Body>
  int runChild(Body body) {
    const pid_t child = fork();
    if (child == 0) _exit(body());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(SaveStoreCrash, LosesOnlyWritesAfterTheLastCommit) {
  open();
  store().setInt("coins", 1);
  close();

  const int code = runChild([this] {
    auto store = SaveStore::open(file());
    store->setInt("coins", 777);
    store->commit();
    store->setInt("uncommitted", 5);
    store->setInt("coins", 778);
    store.release();  // leak on purpose: no destructor may commit
    return 0;
  });
  ASSERT_EQ(code, 0);

  open();
  EXPECT_TRUE(notice().empty()) << notice();
  EXPECT_EQ(store().getInt("coins"), 777);
  EXPECT_FALSE(store().hasKey("uncommitted"));
}

TEST_F(SaveStoreCrash, KillDuringCommitsKeepsEachCommitWhole) {
  constexpr int kKeys = 300;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    ::close(ready[0]);
    auto store = SaveStore::open(file());
    for (int round = 1;; ++round) {
      for (int k = 0; k < kKeys; ++k) store->setInt(keys::numbered("k", k), round);
      store->commit();
      if (round == 3 && write(ready[1], "r", 1) != 1) _exit(2);
    }
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  usleep(30000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  open();
  EXPECT_TRUE(notice().empty()) << notice();
  const int round = store().getInt("k0");
  EXPECT_GE(round, 3);
  for (int k = 1; k < kKeys; ++k) ASSERT_EQ(store().getInt(keys::numbered("k", k)), round) << k;
}

}  // namespace
}  // namespace tg
