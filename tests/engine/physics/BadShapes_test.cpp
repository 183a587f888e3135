// Degenerate shapes and poses are refused with one log line naming the object and field.
#include <functional>

#include "engine/core/Registry.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "tests/engine/physics/PhysicsFixture.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

namespace physics_test {
namespace {

// One row of the table below: `make` sets up the object "Level/Thing" before the first step, and
// `field` is searched for as a substring of the log line, so it may be as short as "offset".
struct BadCase {
  const char* name;
  std::function<void(GameObject&)> make;
  const char* field;  // expected in the log line
};

// PhysicsTest is already a gtest fixture, so only WithParamInterface is mixed in; TestWithParam
// would bring a second ::testing::Test base.
class BadShape : public PhysicsTest, public ::testing::WithParamInterface<BadCase> {};

// Five steps but a single line: a shape that stays bad must not be reported again on each step.
TEST_P(BadShape, IsRefusedWithOneLineAndNeverReachesBox2D) {
  GameObject& level = object("Level", {0, 0});
  GameObject& thing = object("Thing", {0, 0}, &level);
  GetParam().make(thing);
  steps(5);
  // ASSERT rather than EXPECT, because the checks below read logs[0].
  ASSERT_EQ(logs.size(), 1u) << GetParam().name << (logs.size() > 1 ? logs[0] + logs[1] : "");
  EXPECT_NE(logs[0].find("'Level/Thing'"), std::string::npos) << logs[0];
  EXPECT_NE(logs[0].find(GetParam().field), std::string::npos) << logs[0];
  // The ray drops from (0, 5) through the origin, where Thing was placed, so a box or circle that
  // had slipped in at its own position would be hit.
  EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1})) << GetParam().name;
}

// Returns the new component by reference, so that a table row can chain its setter in one
// expression.
template <class T>
T& add(GameObject& g) {
  return g.addComponent<T>();
}

// The lambda at the end turns each row's name into the test's name; gtest needs these unique and
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShape,
    ::testing::Values(
        BadCase{"ZeroBox",
                [](GameObject& g) {
                  // One bad axis is enough: the height of 1 is valid.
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
                  // NaN compares false with everything, so a plain `size <= 0` check would let it
                  // through.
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
                  // Enough points, but no area: (1, 0) x (2, 0) = 0.
                  add<PolygonCollider2D>(g).setPoints({{0, 0}, {1, 0}, {2, 0}});
                },
                "PolygonCollider2D.points"},
        BadCase{"ConcavePolygon",
                [](GameObject& g) {
                  // The outline turns left at the other corners but right at (0, 0): the edges
                  // (-1, -1) and (-1, 1) give a cross product of -2, while the first corner gives
                  // (2, 0) x (0, 2) = 4.
                  add<PolygonCollider2D>(g).setPoints({{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}});
                },
                "PolygonCollider2D.points"},
        BadCase{"OnePointEdge",
                [](GameObject& g) {
                  add<EdgeCollider2D>(g).setPoints({{0, 0}});
                },
                "EdgeCollider2D.points"},
        BadCase{"RepeatedEdgePoint",
                [](GameObject& g) {
                  // The third point lies apart, yet the first segment, from (-1, 0) to (-1, 0),
                  // has no length.
                  add<EdgeCollider2D>(g).setPoints({{-1, 0}, {-1, 0}, {1, 0}});
                },
                "EdgeCollider2D.points"},
        BadCase{"NanOffset",
                [](GameObject& g) {
                  add<CircleCollider2D>(g).setOffset({0, std::nanf("")});
                },
                "offset"},
        // (A scale of 0 is no mistake: the shape waits outside the world, GrowingCollider_test.)
        // Finite but past what Box2D's sweeps survive.
        BadCase{"HugeBox",
                [](GameObject& g) {
                  // 3e38 still fits a float, whose largest value is about 3.4e38, so a test for
                  // finite numbers alone would accept it.
                  add<BoxCollider2D>(g).setSize({3e38f, 1});
                },
                "BoxCollider2D.size"},
        BadCase{"HugeCircle", [](GameObject& g) { add<CircleCollider2D>(g).setRadius(1e30f); },
                "CircleCollider2D.radius"},
        BadCase{"HugeCapsule",
                [](GameObject& g) {
                  add<CapsuleCollider2D>(g).setSize({1, 3e38f});
                },
                "CapsuleCollider2D.size"},
        BadCase{"HugeEdgeRadius", [](GameObject& g) { add<BoxCollider2D>(g).setEdgeRadius(1e30f); },
                "BoxCollider2D.size"},
        BadCase{"HugePolygon",
                [](GameObject& g) {
                  add<PolygonCollider2D>(g).setPoints({{0, 0}, {1e30f, 0}, {0, 1}});
                },
                "PolygonCollider2D.points"},
        BadCase{"HugeEdge",
                [](GameObject& g) {
                  // Twice the world bound of 100000 units that the loader's message further down
                  // quotes.
                  add<EdgeCollider2D>(g).setPoints({{0, 0}, {0, 2e5f}});
                },
                "EdgeCollider2D.points"},
        BadCase{"FarOffset",
                [](GameObject& g) {
                  add<CircleCollider2D>(g).setOffset({2e5f, 0});
                },
                "CircleCollider2D.offset"},
        BadCase{"HugeScale",
                [](GameObject& g) {
                  // The box keeps its default size and only the scale is huge; the line still
                  // names the collider's size, as the bound applies to the shape at world scale.
                  g.transform().setLocalScale({1e30f, 1, 1});
                  add<BoxCollider2D>(g);
                },
                "BoxCollider2D.size"},
        BadCase{"FarPosition",
                [](GameObject& g) {
                  add<BoxCollider2D>(g);
                  g.addComponent<Rigidbody2D>();
                  // Collider and body share the bad pose, yet one line is expected for both, and
                  // it names the position instead of a collider field.
                  g.transform().setPosition({1e30f, 0, 0});
                },
                "position"},
        BadCase{"NanPosition",
                [](GameObject& g) {
                  add<BoxCollider2D>(g);
                  g.addComponent<Rigidbody2D>();
                  g.transform().setPosition({std::nanf(""), 0, 0});
                },
                "position"},
        BadCase{"OneSidedEdgeWithoutGhosts",
                [](GameObject& g) {
                  // Box2D's one-sided edges take a neighbouring vertex at each end; two points
                  // make a segment but leave none over for that.
                  auto& e = add<EdgeCollider2D>(g);
                  e.setPoints({{-1, 0}, {1, 0}});
                  e.setOneSided(true);
                },
                "EdgeCollider2D.points"}),
    [](const auto& info) { return std::string(info.param.name); });

// A refusal is not final: a new size on the same component is picked up by the next step, without
// adding the collider again.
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

// Values go in through the registry's field setters, as generic Value objects, and are read back
// through the typed getters, so a field bound to the wrong member shows up.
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
  // Exact comparison is fine here: both sides come from the same float literals, with no
  // arithmetic between.
  EXPECT_EQ(static_cast<CapsuleCollider2D&>(c).size(), Vec2(0.4f, 3));
  EXPECT_TRUE(static_cast<CapsuleCollider2D&>(c).isTrigger());
  const ClassInfo* rb = r.find("Rigidbody2D");
  ASSERT_NE(rb, nullptr);
  Component& body = rb->create(g);
  // 1 is Kinematic in the bodyType enumeration (0 = Dynamic, 2 = Static).
  ASSERT_TRUE(rb->field("bodyType")->set(body, Value(1), err)) << err;
  EXPECT_TRUE(static_cast<Rigidbody2D&>(body).isKinematic());
  // For these, only the presence of the field is checked, not its effect.
  for (const char* f : {"gravityScale", "fixedRotation", "mass", "linearDamping", "allowSleep"})
    EXPECT_NE(rb->field(f), nullptr) << f;
}

// What the physics would refuse is refused already when the scene is read (and so by
// `game --check`), naming file, object and field.
struct SceneCase {
  // `components` and `placement` are raw JSON spliced into the scene text. `placement` goes before
  // the "components" key, so when it is not empty it must end with a comma, as in `"position":
  // [3e38, 0], `.
  const char* what;
  std::string components;  // of object "Level/Thing"
  const char* message;
  std::string placement = "";
};
// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// namespace of SceneCase.
void PrintTo(const SceneCase& c, std::ostream* os) {
  *os << c.what;
}

class BadShapeInScene : public ::testing::TestWithParam<SceneCase> {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    scenetest::registerTestClasses();
  }
  void TearDown() override { setLogToStderr(true); }
  // Builds a one-entry build list and loads entry 0. The builder holds `loader` and `text` by
  // reference, so it must run before this returns, and a World given to load() should not load
  // again afterwards. `problems` is not cleared here: a test that loads twice clears it in
  // between.
  bool load(World& w, const std::string& text) {
    SceneLoader loader(scenetest::fixtureRoot());
    w.setBuildList({{"test", "case.json"}});
    w.setSceneBuilder(
        [&](World& w, const SceneEntry&) { return loader.loadText(w, text, "case.json", problems); });
    w.loadNow(0);
    return problems.empty();
  }
  std::vector<std::string> problems;
};

TEST_P(BadShapeInScene, IsRefusedByTheLoaderNamingFileObjectAndField) {
  World w;
  installPhysics(w);
  // Puts Thing under Level, so the reported path has to be built from the parent's name too.
  std::string text = R"({"objects": [{"name": "Level", "children": [{"name": "Thing", )" +
                     GetParam().placement + R"("components": [)" + GetParam().components + "]}]}]}";
  EXPECT_FALSE(load(w, text));
  ASSERT_EQ(problems.size(), 1u) << (problems.size() > 1 ? problems[0] + "\n" + problems[1] : "");
  EXPECT_NE(problems[0].find(GetParam().message), std::string::npos) << problems[0];
  // One bad field refuses the whole scene: Level, itself valid, must not stay behind either.
  EXPECT_TRUE(w.roots().empty());
}

// Messages are matched as substrings, so some rows give only the part that matters. The two far
// positions fail at different stages: 1e39 does not fit a float and is refused as a number, while
// 3e38 fits and is refused as a pose. In the last row a radius of 1 is fine by itself, but a scale
// of 1e6 makes it 1000000, past the bound of 100000.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BadShapeInScene,
    ::testing::Values(
        SceneCase{
            "HugeBox", R"({"class": "BoxCollider2D", "size": [3e38, 1]})",
            "case.json: object 'Level/Thing', field 'BoxCollider2D.size': (3e+38, 1): reaches past the world "
            "bound"},
        SceneCase{"ZeroRadius", R"({"class": "CircleCollider2D", "radius": 0})",
                  "object 'Level/Thing', field 'CircleCollider2D.radius': 0: must be a positive number"},
        SceneCase{"FlatCapsule", R"({"class": "CapsuleCollider2D", "size": [0.5, -1]})",
                  "field 'CapsuleCollider2D.size'"},
        SceneCase{
            "ConcavePolygon",
            R"({"class": "PolygonCollider2D", "points": [[-1, -1], [1, -1], [1, 1], [0, 0], [-1, 1]]})",
            "field 'PolygonCollider2D.points': [(-1, -1), (1, -1), (1, 1), (0, 0), (-1, 1)]: is not convex"},
        SceneCase{
            "NinePointPolygon",
            R"({"class": "PolygonCollider2D", "points": [[0,0],[1,0],[2,1],[2,2],[1,3],[0,3],[-1,2],[-1,1],[-0.5,0.2]]})",
            "a polygon needs 3 to 8 points, it has 9"},
        SceneCase{"OnePointEdge", R"({"class": "EdgeCollider2D", "points": [[0, 0]]})",
                  "field 'EdgeCollider2D.points'"},
        SceneCase{"NegativeEdgeRadius",
                  R"({"class": "EdgeCollider2D", "points": [[0, 0], [1, 0]], "edgeRadius": -1})",
                  "field 'EdgeCollider2D.edgeRadius'"},
        SceneCase{"FarOffset", R"({"class": "BoxCollider2D", "offset": [1e6, 0]})",
                  "field 'BoxCollider2D.offset'"},
        SceneCase{"NegativeFriction", R"({"class": "BoxCollider2D", "friction": -0.5})",
                  "field 'BoxCollider2D.friction': must be zero or a positive number"},
        SceneCase{
            "NegativeMass", R"({"class": "Rigidbody2D", "mass": -1})",
            "case.json: object 'Level/Thing', field 'Rigidbody2D.mass': must be zero or a positive number"},
        SceneCase{"NegativeDamping", R"({"class": "Rigidbody2D", "linearDamping": -2})",
                  "field 'Rigidbody2D.linearDamping': must be zero or a positive number"},
        SceneCase{"BadBodyType", R"({"class": "Rigidbody2D", "bodyType": 7})",
                  "field 'Rigidbody2D.bodyType': 7 is not a value of this enumeration (0 = Dynamic, 1 = "
                  "Kinematic, 2 = Static)"},
        SceneCase{"FarBody", R"({"class": "Rigidbody2D"})",
                  "object 'Level/Thing', position: (3e+38, 0) (rotation 0.000000) is not finite or lies past",
                  R"("position": [3e38, 0], )"},
        SceneCase{"OverflowingPosition", R"({"class": "BoxCollider2D"})",
                  "case.json: object 'Level/Thing', position: expected numbers a float holds (within "
                  "3.4e38), got 1e+39",
                  R"("position": [1e39, 0], )"},
        SceneCase{"ScaledPastTheBound", R"({"class": "CircleCollider2D", "radius": 1})",
                  "field 'CircleCollider2D.radius': 1: reaches past the world bound of 100000 units at world "
                  "scale (1e+06, 1)",
                  R"("scale": [1e6, 1], )"}),
    [](const auto& info) { return std::string(info.param.what); });

// A plain TEST_F on the parameterised fixture, so GetParam() must not be called here.
TEST_F(BadShapeInScene, TooManyCollidersOrBodiesAreRefused) {
  // Writes n copies of one root object, with a comma before each but the first; all share the name
  // "B".
  auto many = [](int n, const char* components) {
    std::string objs;
    for (int i = 0; i < n; ++i)
      objs += std::string(i ? "," : "") + R"({"name": "B", "components": [)" + components + "]}";
    return R"({"objects": [)" + objs + "]}";
  };
  World ok;
  // Exactly the limit still loads; one more, 4097, is refused below.
  EXPECT_TRUE(load(ok, many(Physics2D::kMaxSceneColliders, R"({"class": "BoxCollider2D"})")));
  World colliders;
  EXPECT_FALSE(load(colliders, many(Physics2D::kMaxSceneColliders + 1, R"({"class": "BoxCollider2D"})")));
  // The excess is reported once for the scene, not once per collider.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0],
            "case.json: the scene holds 4097 colliders; at most 4096 are allowed (split the level or "
            "merge pieces)");
  // Without this the next count would include the collider message.
  problems.clear();
  World bodies;
  // These objects have no colliders, so only the limit on bodies can be exceeded.
  EXPECT_FALSE(load(bodies, many(Physics2D::kMaxSceneBodies + 1, R"({"class": "Rigidbody2D"})")));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("the scene holds 1025 rigid bodies; at most 1024"), std::string::npos)
      << problems[0];
}

// 200 boxes in one spot make 200 * 199 / 2 = 19900 overlapping pairs, above the limit of 16384;
// 181 boxes would make only 16290 and stay below it.
TEST_F(PhysicsTest, OverlapsPastTheContactLimitPassThroughWithOneLine) {
  // A pile of boxes in one place: Box2D would make a contact for every pair.
  for (int i = 0; i < 200; ++i) {
    GameObject& g = object("B", {0, 0});
    box(g, {1, 1});
    // The bodies are needed: Box2D makes no contacts between static shapes, so bare colliders
    // would not reach the limit.
    g.addComponent<Rigidbody2D>();
  }
  // Several steps, to show that the line is not repeated while the pile still overlaps.
  steps(3);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("more than 16384 pairs of colliders overlap"), std::string::npos) << logs[0];
}

}  // namespace
}  // namespace physics_test
