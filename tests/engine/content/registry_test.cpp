/*
 * Registers small component types in a TypeRegistry and follows the ways back to a record: by
 * name, by type index and through an object. Lamp reflects one property so that writeFields has a
 * value to show, while Torch reflects nothing and acts as the rival for a name. One test has add
 * refuse a name that is taken, the other has replace hand a name to a new type and checks what
 * of() answers afterwards.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/content/registry.h"

namespace tg {
namespace {

struct Lamp : Component {
  std::string label = "lamp";
  const std::string& name() const { return label; }
  void setName(const std::string& s) { label = s; }
  static void reflect(TypeBuilder<Lamp>& t) { t.property<std::string>("name", &Lamp::name, &Lamp::setName); }
};

struct Torch : Component {
  static void reflect(TypeBuilder<Torch>&) {}
};

// Whether property<F> can be declared for Lamp's name.
template <class F>
concept PropertyOfType = requires(TypeBuilder<Lamp>& b) { b.template property<F>("n", &Lamp::name, &Lamp::setName); };

// Settled while compiling: the concept asks whether the property call is well formed and never
// runs it. Lamp's getter returns a const reference, yet F has to be the plain value type.
static_assert(PropertyOfType<std::string>);
static_assert(!PropertyOfType<const std::string&>, "a reference property would read into a lost copy");
static_assert(!PropertyOfType<std::string&&>);

TEST(TypeRegistry, ASecondTypeUnderATakenNameIsRefusedAndTheFirstStays) {
  TypeRegistry reg;
  reg.add<Lamp>("Lamp");
  try {
    reg.add<Torch>("Lamp");
    FAIL() << "a second type took the name";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Lamp\""), std::string::npos) << e.what();
  }
  EXPECT_THROW(reg.add<Lamp>("Lamp"), std::logic_error) << "the same type twice is refused too";

  const TypeInfo* info = reg.find("Lamp");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->type, std::type_index(typeid(Lamp)));
  Lamp lamp;
  ASSERT_EQ(reg.of(lamp), info) << "the type index still reaches the first record";
  EXPECT_EQ(info->writeFields(lamp)["name"], "lamp");
  EXPECT_EQ(reg.names(), std::vector<std::string>{"Lamp"});
  auto made = info->make();
  EXPECT_NE(dynamic_cast<Lamp*>(made.get()), nullptr);
}

TEST(TypeRegistry, ReplaceSwapsTheTypeBehindANameAndForgetsTheOld) {
  TypeRegistry reg;
  reg.add<Lamp>("Lamp");
  reg.add<Lamp>("Light");
  reg.replace<Torch>("Lamp");
  Lamp lamp;
  Torch torch;
  ASSERT_NE(reg.of(torch), nullptr);
  EXPECT_EQ(reg.of(torch)->name, "Lamp");
  ASSERT_NE(reg.of(lamp), nullptr) << "the type stays known under its other name";
  EXPECT_EQ(reg.of(lamp)->name, "Light");
  // Lamp loses its last name here, so of(lamp) turns null. Torch now holds both names: lookup by
  // type gives the newest, "Light", while find("Lamp") still leads to Torch.
  reg.replace<Torch>("Light");
  EXPECT_EQ(reg.of(lamp), nullptr);
  EXPECT_EQ(reg.of(torch)->name, "Light");
  EXPECT_EQ(reg.find("Lamp")->type, std::type_index(typeid(Torch)));
}

}  // namespace
}  // namespace tg
