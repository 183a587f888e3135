// Programmer errors stop the program with a message naming the broken promise.
#include <gtest/gtest.h>

#include "engine/core/Registry.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

// Two separate component types let the test clash on the name alone and on the type alone.
class Plain : public Component {};
class Other : public Component {};

TEST(AssertDeathTest, ProgrammerErrorsAbortWithTheirMessage) {
  // The threadsafe style runs the test again from the start in a fresh process for each expected
  // death.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A world left alive by another test would keep World::current() from aborting.
  ASSERT_FALSE(World::hasCurrent());
  EXPECT_DEATH(World::current(), "World::current\\(\\) called with no world alive");

  EXPECT_DEATH(
      {
        Registry r;
        r.add(ClassBuilder<Plain>("Plain").build());
        r.add(ClassBuilder<Other>("Plain").build());
      },
      "class 'Plain' registered twice");
  EXPECT_DEATH(
      {
        Registry r;
        r.add(ClassBuilder<Plain>("Plain").build());
        r.add(ClassBuilder<Plain>("PlainAgain").build());
      },
      "the C\\+\\+ type of 'PlainAgain' is already registered");
}

}  // namespace
