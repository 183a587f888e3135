// Degenerate shapes and poses are refused with one log line naming the object and field.
#include <functional>

#include "engine/core/Registry.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

struct BadCase {
  const char* name;
  std::function<void(GameObject&)> make;
  const char* field;  // expected in the log line
};

class BadShape : public PhysicsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadShape, IsRefusedWithOneLineAndNeverReachesBox2D) {
  GameObject& level = object("Level", {0, 0});
  GameObject& thing = object("Thing", {0, 0}, &level);
  GetParam().make(thing);
  steps(5);
  ASSERT_EQ(logs.size(), 1u) << GetParam().name << (logs.size() > 1 ? logs[0] + logs[1] : "");
  EXPECT_NE(logs[0].find("'Level/Thing'"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find(GetParam().field), std::string::npos) << logs[0];
  EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1})) << GetParam().name;
}

template <class T>
T& add(GameObject& g) {
  return g.addComponent<T>();
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShape,
    ::testing::Values(BadCase{"ZeroBox",
                              [](GameObject& g) {
                                add<BoxCollider2D>(g).setSize({0, 1});
                              },
                              "BoxCollider2D.size"},
                      BadCase{"NegativeBox",
                              [](GameObject& g) {
                                add<BoxCollider2D>(g).setSize({1, -2});
                              },
                              "BoxCollider2D.size"},
                      BadCase{"NanBox",
                              [](GameObject& g) {
                                add<BoxCollider2D>(g).setSize({std::nanf(""), 1});
                              },
                              "BoxCollider2D.size"},
                      BadCase{"ZeroCircle", [](GameObject& g) { add<CircleCollider2D>(g).setRadius(0); },
                              "CircleCollider2D.radius"},
                      BadCase{"FlatCapsule",
                              [](GameObject& g) {
                                add<CapsuleCollider2D>(g).setSize({0.5f, 0});
                              },
                              "CapsuleCollider2D.size"},
                      BadCase{"TwoPointPolygon",
                              [](GameObject& g) {
                                add<PolygonCollider2D>(g).setPoints({{0, 0}, {1, 0}});
                              },
                              "PolygonCollider2D.points"},
                      BadCase{"CollinearPolygon",
                              [](GameObject& g) {
                                add<PolygonCollider2D>(g).setPoints({{0, 0}, {1, 0}, {2, 0}});
                              },
                              "PolygonCollider2D.points"},
                      BadCase{
                          "ConcavePolygon",
                          [](GameObject& g) {
                            add<PolygonCollider2D>(g).setPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}});
                          },
                          "PolygonCollider2D.points"},
                      BadCase{"OnePointEdge",
                              [](GameObject& g) {
                                add<EdgeCollider2D>(g).setPoints({{0, 0}});
                              },
                              "EdgeCollider2D.points"},
                      BadCase{"OneSidedEdgeWithoutGhosts",
                              [](GameObject& g) {
                                auto& e = add<EdgeCollider2D>(g);
                                e.setPoints({{-1, 0}, {1, 0}});
                                e.setOneSided(true);
                              },
                              "EdgeCollider2D.points"},
                      BadCase{"RepeatedEdgePoint",
                              [](GameObject& g) {
                                add<EdgeCollider2D>(g).setPoints({{-1, 0}, {-1, 0}, {1, 0}});
                              },
                              "EdgeCollider2D.points"},
                      BadCase{"NanOffset",
                              [](GameObject& g) {
                                add<CircleCollider2D>(g).setOffset({0, std::nanf("")});
                              },
                              "offset"},
                      BadCase{"FlattenedByScale",
                              [](GameObject& g) {
                                g.transform().setLocalScale({0, 1, 1});
                                add<BoxCollider2D>(g);
                              },
                              "world scale"},
                      BadCase{"NanPosition",
                              [](GameObject& g) {
                                add<BoxCollider2D>(g);
                                g.addComponent<Rigidbody2D>();
                                g.transform().setPosition({std::nanf(""), 0, 0});
                              },
                              "position"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ValidValueBringsARefusedShapeBack) {
  GameObject& g = object("Gate", {0, 0});
  auto& b = box(g, {0, 0});
  steps(1);
  EXPECT_EQ(logs.size(), 1u);
  EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1}));
  b.setSize({1, 1});
  steps(1);
  EXPECT_TRUE(Physics2D::raycast({0, 5}, {0, -1}));
}

TEST_F(PhysicsTest, SceneFieldsRoundTripThroughTheRegistry) {
  Registry r;
  registerEngineClasses(r);
  GameObject& g = object("Chain", {0, 0});
  const ClassInfo* info = r.find("CapsuleCollider2D");
  ASSERT_NE(info, nullptr);
  Component& c = info->create(g);
  std::string err;
  ASSERT_TRUE(info->field("size")->set(c, Value::array({Value(0.4f), Value(3.f)}), err)) << err;
  ASSERT_TRUE(info->field("isTrigger")->set(c, Value(true), err)) << err;
  EXPECT_EQ(static_cast<CapsuleCollider2D&>(c).size(), Vec2(0.4f, 3));
  EXPECT_TRUE(static_cast<CapsuleCollider2D&>(c).isTrigger());
  const ClassInfo* rb = r.find("Rigidbody2D");
  ASSERT_NE(rb, nullptr);
  Component& body = rb->create(g);
  ASSERT_TRUE(rb->field("bodyType")->set(body, Value(1), err)) << err;
  EXPECT_TRUE(static_cast<Rigidbody2D&>(body).isKinematic());
  for (const char* f : {"gravityScale", "fixedRotation", "mass", "linearDamping", "allowSleep"})
    EXPECT_NE(rb->field(f), nullptr) << f;
}

}  // namespace
}  // namespace physics_test
