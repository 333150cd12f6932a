/*
 * Checks how a Context hands out the services attached to it. Asking for one that is absent must
 * throw a logic_error naming it, and attaching and detaching must take effect at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content/registry.h"
#include "engine/core/context.h"

namespace tg {
namespace {

// A service nobody attached is a wiring fault: the message must name it, not crash later.
TEST(ContextServices, AskingForAnUnattachedServiceThrowsNamingIt) {
  Context ctx;
  struct Case {
    const char* what;
    void (*ask)(const Context&);
  };
  // Lambdas without captures turn into plain function pointers, which lets one loop try the
  // different getters.
  const Case cases[] = {
      {"save store", [](const Context& c) { (void)c.store(); }},
      {"content resources", [](const Context& c) { (void)c.resources(); }},
      {"type registry", [](const Context& c) { (void)c.registry(); }},
  };
  for (const Case& k : cases) {
    try {
      k.ask(ctx);
      ADD_FAILURE() << k.what << " did not throw";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(k.what), std::string::npos) << e.what();
    }
  }
}

TEST(ContextServices, AnAttachedServiceIsTheOneHandedOutUntilDetached) {
  Context ctx;
  TypeRegistry reg;
  EXPECT_FALSE(ctx.hasRegistry());
  ctx.attach(reg);
  EXPECT_TRUE(ctx.hasRegistry());
  // Comparing addresses shows that the context refers to the attached registry and does not keep a
  // copy.
  EXPECT_EQ(&ctx.registry(), &reg);
  ctx.detachRegistry();
  EXPECT_FALSE(ctx.hasRegistry());
  EXPECT_THROW((void)ctx.registry(), std::logic_error);
}

}  // namespace
}  // namespace tg
