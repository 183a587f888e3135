// The unit tests share one process when run together (CI runs them so, in shuffled order): every
// test starts from the game's process-wide state as a fresh process has it, whatever ran before.
#include <gtest/gtest.h>

#include "app/GameRegistry.hpp"

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
  // Runs before the test's fixture is built.
  void OnTestStart(const ::testing::TestInfo&) override { game::resetProcessStatics(); }
};

const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
  return true;
}();

}  // namespace
