// The contact table at scale: many pairs changing in one step, and one body leaving many pairs.
// Reports go out in the order of the pairs' colliders (creation order here), enters and stays
// before the step's exits.
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

constexpr int kCrates = 24;

std::vector<std::string> named(const std::string& kind, const std::string& prefix, int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i < to; ++i) out.push_back(kind + ":" + prefix + std::to_string(i));
  return out;
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PhysicsTest, ManyPairsBeginAndEndInTheSameStep) {
  GameObject& ground = floor(200);
  auto& onGround = ground.addComponent<Reports>();
  std::vector<GameObject*> a, b;
  for (int i = 0; i < kCrates; ++i) {
    for (auto* group : {&a, &b}) {
      bool first = group == &a;
      GameObject& g =
          object((first ? "A" : "B") + std::to_string(i), {float(i) * 2 - 30 + (first ? 0 : 60), 5});
      box(g, {1, 1});
      body(g).setGravityScale(0);
      group->push_back(&g);
    }
  }
  auto place = [](std::vector<GameObject*>& group, float y) {
    for (GameObject* g : group) g->transform().setPosition({g->transform().position().x, y, 0});
  };
  steps(1);
  EXPECT_TRUE(onGround.events.empty());

  place(a, 0.52f);
  steps(1);
  EXPECT_EQ(onGround.events, named("Enter", "A", 0, kCrates));
  onGround.events.clear();
  steps(1);
  EXPECT_EQ(onGround.events, named("Stay", "A", 0, kCrates));
  onGround.events.clear();

  // One group leaves as the other arrives: the arrivals' enters, then the leavers' exits.
  place(a, 5);
  place(b, 0.52f);
  steps(1);
  EXPECT_EQ(onGround.events, joined(named("Enter", "B", 0, kCrates), named("Exit", "A", 0, kCrates)));
  onGround.events.clear();

  // Every other crate of both groups swaps: the table's freed places are taken again.
  std::vector<GameObject*> up, down;
  for (int i = 0; i < kCrates; i += 2) {
    up.push_back(b[size_t(i)]);
    down.push_back(a[size_t(i)]);
  }
  place(up, 5);
  place(down, 0.52f);
  steps(1);
  std::vector<std::string> want;
  for (int i = 0; i < kCrates; ++i) {
    // Ids interleave A0 B0 A1 B1 ...: each present pair in that order.
    if (i % 2 == 0) want.push_back("Enter:A" + std::to_string(i));
    if (i % 2 == 1) want.push_back("Stay:B" + std::to_string(i));
  }
  for (int i = 0; i < kCrates; i += 2) want.push_back("Exit:B" + std::to_string(i));
  EXPECT_EQ(onGround.events, want);
  onGround.events.clear();
  steps(1);
  std::vector<std::string> stays;
  for (int i = 0; i < kCrates; ++i)
    stays.push_back("Stay:" + std::string(i % 2 ? "B" : "A") + std::to_string(i));
  EXPECT_EQ(onGround.events, stays);
}

// A body resting on many pegs leaves them all at once: each peg hears one Exit, and nothing after.
struct LeaveCase {
  const char* name;
  void (*leave)(World&, GameObject& slab);
};

class LeavesManyContacts : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavesManyContacts, EachOtherHearsOneExit) {
  constexpr int kPegs = 30;
  std::vector<Reports*> pegs;
  for (int i = 0; i < kPegs; ++i) {
    GameObject& g = object("Peg" + std::to_string(i), {float(i) - kPegs / 2.f + 0.5f, -0.25f});
    box(g, {0.5f, 0.5f});
    pegs.push_back(&g.addComponent<Reports>());
  }
  GameObject& slab = object("Slab", {0, 0.52f});
  box(slab, {float(kPegs) + 1, 1});
  body(slab);
  auto& onSlab = slab.addComponent<Reports>();
  steps(3);
  for (Reports* p : pegs) ASSERT_EQ(p->take(), "Enter Stay Stay");
  onSlab.events.clear();

  GetParam().leave(world, slab);
  steps(3);
  for (Reports* p : pegs) EXPECT_EQ(p->take(), "Exit") << p->gameObject().name();
  // A slab that is still there and active hears each peg leave, in the pegs' order.
  if (std::string(GetParam().name) == "ColliderDisabled") {
    EXPECT_EQ(onSlab.events, named("Exit", "Peg", 0, kPegs));
  }
  steps(2);
  for (Reports* p : pegs) EXPECT_EQ(p->take(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavesManyContacts,
    ::testing::Values(LeaveCase{"Destroyed", [](World& w, GameObject& s) { w.destroy(s); }},
                      LeaveCase{
                          "ColliderDisabled",
                          [](World&, GameObject& s) { s.getComponent<BoxCollider2D>()->setEnabled(false); }},
                      LeaveCase{"Deactivated", [](World&, GameObject& s) { s.setActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
