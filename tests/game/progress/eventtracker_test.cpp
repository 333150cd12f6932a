// Analytics events: each operation sends one event with its parameters read from the save.
#include <gtest/gtest.h>

#include "engine/platform/services/services.h"
#include "engine/store/save_store.h"
#include "game/progress/eventtracker.h"
#include "progress_fixture.h"

namespace tg {
namespace {

struct Events : ::testing::Test, testing::ContentGame {
  void open(int off = 0) {
    content.scene("t", R"({"objects": [{"name": "eventtracker", "components": [{"type": "eventtracker"}]}]})");
    start("t", [off](SaveStore& st) {
      st.setInt("coins", 1500);
      st.setInt("mopo", 3);
      st.setInt("maa", 12);
      st.setInt("howmanyday", 4);
      // The key is written only when the events are to be off, so the default case also covers a
      // save without it.
      if (off) st.setInt("analyticsoff", 1);
    });
  }
  eventtracker& tracker() { return *find("eventtracker")->get<eventtracker>(); }
  const std::vector<RecordedEvent>& sent() {
    // A cast to a reference throws std::bad_cast if the service is not the fake, instead of
    // yielding a null pointer.
    return dynamic_cast<FakeAnalytics&>(*game->services().analytics).events();
  }
};

TEST_F(Events, EachOperationSendsItsEventWithParameters) {
  open();
  tracker().bikesiin();
  tracker().tracks();
  tracker().doublecoins();
  tracker().playday();
  tracker().sharee();
  tracker().avaatriplan();
  const std::vector<RecordedEvent> expected = {
      {"bikesiin", {{"coinssei", 1500}, {"bike", 3}}},
      {"tracks", {{"track", 12}}},
      {"doublecoins", {{"coins", 1500}}},
      {"playday", {{"dayis", 4}}},
      {"sharee", {{"sharee", std::string()}}},
      {"avaatriplan", {{"avaatriplan", std::string()}}},
  };
  // The whole lists are compared, so an extra event, a missing one or another order fails as well
  // as a wrong parameter.
  EXPECT_EQ(sent(), expected);
}

TEST_F(Events, TheSettingTurnsThemOff) {
  open(1);
  tracker().bikesiin();
  tracker().restart();
  EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace tg
