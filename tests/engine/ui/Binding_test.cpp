/*
 * Checks how FieldTraits turns a Value into a Binding and back, alone and in a list. The binding
 * helper builds the object form; one test follows a good value through set and get, the other runs
 * a table of values and looks for the expected reason in the error text.
 */
#include "engine/ui/Binding.hpp"

#include <gtest/gtest.h>

#include "engine/core/World.hpp"

using namespace engine;

namespace {

// A null op or cls leaves the key out altogether, which is how the table below gets a binding
// without an operation.
Value binding(Value target, const char* op, const char* cls = nullptr) {
  Value v = Value::object();
  v["target"] = std::move(target);
  if (op) v["operation"] = Value(op);
  if (cls) v["class"] = Value(cls);
  return v;
}

TEST(BindingField, ReadsAndWritesTheSceneObjectForm) {
  World w;
  // The reference is an object's id, so the object has to exist before set can resolve it to a
  // pointer.
  GameObject& g = w.createObject("Target");
  Value v = binding(Value::ref(g.id()), "PressDown", "touchButton");
  v["argument"] = Value(3);
  Binding b;
  std::string e;
  ASSERT_TRUE(FieldTraits<Binding>::set(b, v, e)) << e;
  EXPECT_EQ(b.target.get(), &g);
  EXPECT_EQ(b.className, "touchButton");
  EXPECT_EQ(b.operation, "PressDown");
  EXPECT_EQ(b.argument.asInt(), 3);
  Value back = FieldTraits<Binding>::get(b);
  EXPECT_EQ(back.find("target")->asRef(), g.id());
  EXPECT_EQ(back.find("operation")->asString(), "PressDown");
  // A list of them, as onClick holds it.
  std::vector<Binding> list;
  ASSERT_TRUE(FieldTraits<std::vector<Binding>>::set(list, Value::array({v, binding(Value(), "Release")}), e))
      << e;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[1].target);
}

TEST(BindingField, RefusesMalformedBindingsWithAReason) {
  World w;
  Value unknownKey = binding(Value(), "Op");
  unknownKey["targt"] = Value(1);
  // A null reason marks a value that must be accepted: a binding with an empty target is valid as
  // long as it has an operation.
  const struct {
    Value v;
    const char* reason;
  } cases[] = {
      {Value("PressDown"), "expected a binding object"},
      {binding(Value(), nullptr), "needs an operation"},
      {binding(Value("Player"), "Op"), "target: expected a reference"},
      {binding(Value::ref(999999999), "Op"), "target: the reference does not name a scene object"},
      {binding(Value(), "Op"), nullptr},
      {unknownKey, "unknown binding field 'targt'"},
  };
  for (const auto& c : cases) {
    Binding b;
    std::string e;
    bool ok = FieldTraits<Binding>::set(b, c.v, e);
    if (!c.reason) {
      EXPECT_TRUE(ok) << e;
    } else {
      EXPECT_FALSE(ok);
      EXPECT_NE(e.find(c.reason), std::string::npos) << e;
    }
  }
  std::vector<Binding> list;
  std::string e;
  EXPECT_FALSE(FieldTraits<std::vector<Binding>>::set(list, Value::array({binding(Value(), nullptr)}), e));
  // In a list, the error also says which element was refused, counted from 0.
  EXPECT_NE(e.find("element 0"), std::string::npos) << e;
}

}  // namespace
