#include "engine/store/save_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "../../support/numbered.h"
#include "store_fixture.h"

namespace tg {
namespace {

using testing::StoreFileTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::uint32_t bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(SaveStore, AbsentKeysReadAsZeroOfEachKind) {
  auto store = SaveStore::inMemory();
  for (const char* key : {"coins", "mopo", "maa", "myrecord", "myname", ""}) {
    EXPECT_EQ(store->getInt(key), 0) << key;
    EXPECT_EQ(bits(store->getFloat(key)), bits(0.0f)) << key;
    EXPECT_EQ(store->getString(key), "") << key;
    EXPECT_FALSE(store->hasKey(key)) << key;
  }
}

TEST(SaveStore, WrongKindReadsGiveZeroAndKeysAreCaseSensitive) {
  auto store = SaveStore::inMemory();
  store->setInt("coins", 500);
  store->setFloat("myrecord", 12.5f);
  store->setString("myname", "Rollbarion42");

  EXPECT_EQ(bits(store->getFloat("coins")), bits(0.0f));
  EXPECT_EQ(store->getString("coins"), "");
  EXPECT_EQ(store->getInt("myrecord"), 0);
  EXPECT_EQ(store->getString("myrecord"), "");
  EXPECT_EQ(store->getInt("myname"), 0);
  EXPECT_EQ(bits(store->getFloat("myname")), bits(0.0f));

  EXPECT_EQ(store->getInt("Coins"), 0);
  EXPECT_FALSE(store->hasKey("COINS"));
  EXPECT_EQ(store->getInt("coins"), 500);
}

TEST(SaveStore, HasKeyIsTrueForAStoredZero) {
  auto store = SaveStore::inMemory();
  store->setInt("varit", 0);
  store->setString("lastday", "");
  EXPECT_TRUE(store->hasKey("varit"));
  EXPECT_TRUE(store->hasKey("lastday"));
  EXPECT_FALSE(store->hasKey("chasee5"));
}

TEST(SaveStore, WritingAnotherKindReplacesValueAndKind) {
  auto store = SaveStore::inMemory();
  store->setInt("k", 7);
  store->setFloat("k", 2.5f);
  EXPECT_EQ(store->getInt("k"), 0);
  EXPECT_EQ(store->getFloat("k"), 2.5f);
  store->setString("k", "seven");
  EXPECT_EQ(bits(store->getFloat("k")), bits(0.0f));
  EXPECT_EQ(store->getString("k"), "seven");
  store->setInt("k", -3);
  EXPECT_EQ(store->getString("k"), "");
  EXPECT_EQ(store->getInt("k"), -3);
}

TEST(SaveStore, PendingChangesCountsDistinctChangedKeys) {
  auto store = SaveStore::inMemory();
  EXPECT_EQ(store->pendingChanges(), 0u);
  store->setInt("coins", 10);
  store->setInt("coins", 20);
  store->setFloat("myrecord", 1.0f);
  EXPECT_EQ(store->pendingChanges(), 2u);
  store->commit();
  EXPECT_EQ(store->pendingChanges(), 0u);

  // Rewriting what is already there is not a change; -0.0 over 0.0 is.
  store->setInt("coins", 20);
  store->setFloat("myrecord", 1.0f);
  EXPECT_EQ(store->pendingChanges(), 0u);
  store->setFloat("zero", 0.0f);
  store->commit();
  store->setFloat("zero", -0.0f);
  EXPECT_EQ(store->pendingChanges(), 1u);

  store->deleteAll();
  EXPECT_EQ(store->pendingChanges(), 1u);
  store->setInt("coins", 20);
  EXPECT_EQ(store->pendingChanges(), 2u);
  store->commit();
  EXPECT_EQ(store->pendingChanges(), 0u);
}

TEST(SaveStore, EntriesListEveryKeySortedWithKindAndValue) {
  auto store = SaveStore::inMemory();
  store->setString("myname", "Rollbarion1");
  store->setInt("coins", 5);
  store->setFloat("12chassiscolor1", 0.25f);
  store->setInt("coins", 6);

  const auto list = store->entries();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].key, "12chassiscolor1");
  EXPECT_EQ(kindOf(list[0].value), ValueKind::Float);
  EXPECT_EQ(std::get<float>(list[0].value), 0.25f);
  EXPECT_EQ(list[1].key, "coins");
  EXPECT_EQ(kindOf(list[1].value), ValueKind::Int);
  EXPECT_EQ(std::get<std::int32_t>(list[1].value), 6);
  EXPECT_EQ(list[2].key, "myname");
  EXPECT_EQ(std::get<std::string>(list[2].value), "Rollbarion1");
}

class SaveStoreFile : public StoreFileTest {};

TEST_F(SaveStoreFile, IntsAndStringsSurviveReopenExactly) {
  const std::vector<std::int32_t> ints = {0, 1, -1, 42, std::numeric_limits<std::int32_t>::max(),
                                          std::numeric_limits<std::int32_t>::min()};
  const std::vector<std::string> strings = {
      "", "Rollbarion4711", "Ää ÖÖ 🏍 \t\n", std::string("nul\0inside", 10),
      std::string(100000, 'x')};
  open();
  for (std::size_t i = 0; i < ints.size(); ++i) store().setInt(testing::numbered("i", i), ints[i]);
  for (std::size_t i = 0; i < strings.size(); ++i) {
    store().setString(testing::numbered("s", i), strings[i]);
  }
  store().commit();
  open();
  for (std::size_t i = 0; i < ints.size(); ++i) {
    EXPECT_EQ(store().getInt(testing::numbered("i", i)), ints[i]);
  }
  for (std::size_t i = 0; i < strings.size(); ++i) {
    EXPECT_EQ(store().getString(testing::numbered("s", i)), strings[i]) << i;
  }
}

TEST_F(SaveStoreFile, FloatsSurviveReopenBitForBit) {
  const std::vector<float> floats = {
      0.0f, -0.0f, 0.1f, 1.0f / 3.0f, 12.5f, -666.0f, 16777217.0f,
      std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
      std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), kInf, -kInf,
      kNaN, std::bit_cast<float>(0x7fc12345u), std::bit_cast<float>(0xffa00001u)};
  open();
  for (std::size_t i = 0; i < floats.size(); ++i) {
    store().setFloat(testing::numbered("f", i), floats[i]);
  }
  store().commit();
  open();
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const std::string key = testing::numbered("f", i);
    EXPECT_TRUE(store().hasKey(key));
    EXPECT_EQ(bits(store().getFloat(key)), bits(floats[i])) << key;
  }
}

TEST_F(SaveStoreFile, KindReplacementPersists) {
  open();
  store().setInt("k", 3);
  store().commit();
  store().setString("k", "three");
  store().commit();
  open();
  EXPECT_EQ(store().getInt("k"), 0);
  EXPECT_EQ(store().getString("k"), "three");
  store().setFloat("k", 3.5f);
  close();
  open();
  EXPECT_EQ(store().getString("k"), "");
  EXPECT_EQ(store().getFloat("k"), 3.5f);
}

TEST_F(SaveStoreFile, CloseCommitsWhatIsPending) {
  open();
  store().setInt("coins", 1200);
  store().setString("myname", "Rollbarion9");
  close();
  open();
  EXPECT_EQ(store().getInt("coins"), 1200);
  EXPECT_EQ(store().getString("myname"), "Rollbarion9");
}

TEST_F(SaveStoreFile, DeleteAllRemovesEverythingForGood) {
  open();
  store().setInt("coins", 900);
  store().setInt("unlocked3", 1);
  store().setFloat("myrecord", 55.0f);
  store().commit();

  store().deleteAll();
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_FALSE(store().hasKey("unlocked3"));
  EXPECT_EQ(store().getFloat("myrecord"), 0.0f);
  store().commit();
  open();
  EXPECT_TRUE(store().entries().empty());
}

TEST_F(SaveStoreFile, WritesAfterDeleteAllInTheSameFrameAreKept) {
  open();
  store().setInt("coins", 100);
  store().setInt("varit", 1);
  store().setInt("unlocked2", 1);
  store().commit();

  // The first-run defaults rewrite some keys with the values they had before.
  store().deleteAll();
  store().setInt("coins", 100);
  store().setInt("varit", 1);
  store().setInt("maxlavalevel", 1);
  store().commit();
  open();
  EXPECT_EQ(store().getInt("coins"), 100);
  EXPECT_EQ(store().getInt("varit"), 1);
  EXPECT_EQ(store().getInt("maxlavalevel"), 1);
  EXPECT_FALSE(store().hasKey("unlocked2"));
  EXPECT_EQ(store().entries().size(), 3u);
}

TEST_F(SaveStoreFile, DeleteAllPendingAtCloseStillApplies) {
  open();
  store().setInt("coins", 100);
  store().commit();
  store().deleteAll();
  close();
  open();
  EXPECT_FALSE(store().hasKey("coins"));
}

TEST_F(SaveStoreFile, SqlShapedKeysAndValuesAreStoredAsPlainText) {
  const std::vector<std::string> texts = {
      "'); DROP TABLE kv;--", "it's", "\"quoted\"", "x' OR '1'='1", "a;b", "?1", "%_*"};
  open();
  store().setInt("coins", 321);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    store().setString(texts[i], texts[(i + 1) % texts.size()]);
    store().setInt(texts[i] + "#int", static_cast<std::int32_t>(i));
  }
  store().commit();
  open();
  EXPECT_EQ(store().getInt("coins"), 321);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(store().getString(texts[i]), texts[(i + 1) % texts.size()]);
    EXPECT_EQ(store().getInt(texts[i] + "#int"), static_cast<std::int32_t>(i));
  }
  EXPECT_EQ(store().entries().size(), 2 * texts.size() + 1);
}

TEST_F(SaveStoreFile, BurstOfThousandsOfWritesPersistsInOneCommit) {
  constexpr int kSamples = 5000;
  open();
  for (int i = 0; i < kSamples; ++i) {
    store().setFloat("6969positionx" + std::to_string(i), static_cast<float>(i) * 0.37f);
  }
  EXPECT_EQ(store().pendingChanges(), static_cast<std::size_t>(kSamples));
  store().commit();
  EXPECT_EQ(store().pendingChanges(), 0u);
  open();
  EXPECT_EQ(store().entries().size(), static_cast<std::size_t>(kSamples));
  for (int i = 0; i < kSamples; ++i) {
    ASSERT_EQ(bits(store().getFloat("6969positionx" + std::to_string(i))),
              bits(static_cast<float>(i) * 0.37f))
        << i;
  }
}

TEST_F(SaveStoreFile, CommitWithNothingChangedLeavesTheFileAlone) {
  open();
  store().setInt("coins", 5);
  store().commit();
  const auto wal = std::filesystem::path(file().string() + "-wal");
  const auto before = std::filesystem::file_size(wal);
  store().setInt("coins", 5);
  store().commit();
  store().commit();
  EXPECT_EQ(std::filesystem::file_size(wal), before);
  store().setInt("coins", 6);
  store().commit();
  EXPECT_GT(std::filesystem::file_size(wal), before);
}

// A browser copies the file to lasting storage once per commit that wrote something.
TEST(SaveStore, WrittenCommitsCountOnlyCommitsThatWrote) {
  auto store = SaveStore::inMemory();
  store->commit();
  EXPECT_EQ(store->writtenCommits(), 0u);
  store->setInt("coins", 10);
  store->commit();
  EXPECT_EQ(store->writtenCommits(), 1u);
  store->setInt("coins", 10);  // the same value: nothing to write
  store->commit();
  EXPECT_EQ(store->writtenCommits(), 1u);
  store->deleteAll();
  store->commit();
  EXPECT_EQ(store->writtenCommits(), 2u);
}

}  // namespace
}  // namespace tg
