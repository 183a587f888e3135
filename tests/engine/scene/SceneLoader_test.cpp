/*
 * Loads scenes through a World, from fixture files or from JSON text in the test, and checks the
 * outcome. The loader builds the objects and adds a message to a shared list for each problem it
 * finds. Good scenes are dumped again and compared as JSON, which covers fields, references,
 * prefabs and overrides in one go. Bad scenes must leave the right message, an empty world and
 * untouched counters. Those counters are shared by the test classes and record which hooks ran, so
 * every test starts by resetting them.
 */
#include "engine/scene/SceneLoader.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneDump.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

using namespace engine;
using scenetest::counters;

namespace {

// Holds the problem list and two ways to load a scene. Both add to the list without clearing it,
// so a test that loads more than once has to clear it in between.
class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogToStderr(false);
    scenetest::registerTestClasses();
    // The counters are shared by all tests of the process; without the reset a test would also
    // count the hooks of those before it.
    counters() = {};
  }
  void TearDown() override { setLogToStderr(true); }

  // Loads through the World as a game would: the builder's result decides whether the scene starts.
  bool loadFile(World& w, const std::string& file) {
    scenetest::ScopedAssetRoot assets(scenetest::fixtureRoot());
    SceneLoader loader(scenetest::fixtureRoot());
    w.setBuildList({{"test", file}});
    // The builder refers to the local loader, so it is only good for the loadNow call below. The
    // world must not load another scene through it after this function has returned.
    w.setSceneBuilder([&](World& w, const SceneEntry& e) { return loader.loadFile(w, e.file, problems); });
    w.loadNow(0);
    // Success means that no problem was listed, including problems from an earlier load in the
    // same test.
    return problems.empty();
  }
  // Same path as loadFile, but the scene comes from a string. "case.json" is only the name that
  // messages use for it; no such file is read.
  bool loadText(World& w, const std::string& text) {
    scenetest::ScopedAssetRoot assets(scenetest::fixtureRoot());
    SceneLoader loader(scenetest::fixtureRoot());
    w.setBuildList({{"test", "case.json"}});
    w.setSceneBuilder(
        [&](World& w, const SceneEntry&) { return loader.loadText(w, text, "case.json", problems); });
    w.loadNow(0);
    return problems.empty();
  }
  std::string allProblems() const {
    std::string s;
    for (auto& p : problems) s += p + "\n";
    return s;
  }
  std::vector<std::string> problems;
};

// The dump entry of the object at `path`.
const Value* entry(const Value& dump, const std::string& path) {
  // The result points into the dump, so callers keep the dump in a variable for as long as they
  // use it. A path that is not there gives nullptr.
  for (auto& o : dump.items())
    if (o.find("path")->asString() == path) return &o;
  return nullptr;
}
// One line without spaces, so values can be compared with short literals; strings keep their
// quotes, as in "\"Controller\"".
std::string json(const Value& v) {
  return valueToJson(v, -1);
}

TEST_F(SceneLoaderTest, SceneFileBuildsObjectsFieldsAndReferences) {
  World w;
  ASSERT_TRUE(loadFile(w, "basic.json")) << allProblems();
  Value dump = dumpWorld(w);
  std::vector<std::string> paths;
  for (auto& o : dump.items()) paths.push_back(o.find("path")->asString());
  // Children follow their parent directly, so Late stands under Canvas/Pause although the file
  // lists it at the top level.
  EXPECT_EQ(paths, (std::vector<std::string>{"Canvas", "Canvas/Pause", "Canvas/Pause/Late", "Controller",
                                             "Panel2", "Panel2/Button"}));

  const Value* ctl = entry(dump, "Controller");
  ASSERT_TRUE(ctl);
  // Compares the whole entry, so a field that is dropped, added or written differently fails here.
  // References appear as paths, also pausePanel, which refers to a component and shows the path of
  // its object.
  EXPECT_EQ(
      json(*ctl),
      R"({"active":true,"behaviours":{"SceneProbe":{"count":3,"flag":true,"icon":"art/icon.png","label":"hi",)"
      R"("mode":2,"offset":[1.0,-1.0],"pausePanel":"Canvas/Pause","speed":2.5,"steps":[1,2,3],)"
      R"("stops":["Canvas","Canvas/Pause"],"target":"Canvas/Pause"},"SceneTarget":{"label":"off"}},)"
      R"("layer":0,"localScale":[2.0,2.0,1.0],"path":"Controller","position":[1.0,2.0,0.0],"rotation":90.0,)"
      R"("tag":"GameController"})");
  // Canvas/Pause is inactive, yet the Controller's references to it were resolved above: lookup by
  // path does not skip inactive objects.
  EXPECT_EQ(json(*entry(dump, "Canvas/Pause")->find("active")), "false");
  EXPECT_EQ(json(*entry(dump, "Canvas")->find("layer")), "5");
  // A top-level object moved under its "parent" keeps its position local to the new parent.
  EXPECT_EQ(json(*entry(dump, "Canvas/Pause/Late")->find("position")), "[0.0,1.0,0.0]");

  // Prefab instance: renamed and placed root, override of a child's field and a reference that
  // points out of the prefab into the scene; the prefab's own reference follows the rename.
  EXPECT_EQ(json(*entry(dump, "Panel2")->find("position")), "[5.0,0.0,0.0]");
  const Value* button = entry(dump, "Panel2/Button");
  EXPECT_EQ(json(*button->find("active")), "false");
  EXPECT_EQ(json(*button->find("position")), "[5.0,-1.0,0.0]");
  EXPECT_EQ(json(*button->find("behaviours")->find("SceneProbe")->find("count")), "7");
  EXPECT_EQ(json(*button->find("behaviours")->find("SceneProbe")->find("target")), "\"Controller\"");
  EXPECT_EQ(json(*button->find("behaviours")->find("SceneProbe")->find("label")), "\"button\"");

  // Transform values reach the real transform; a disabled component stays disabled.
  GameObject* c = w.findPath("Controller");
  // Reads the live objects instead of the dump, so a mistake in the dump cannot hide one in the
  // loader.
  EXPECT_FLOAT_EQ(c->transform().localRotation(), 90);
  EXPECT_FLOAT_EQ(c->transform().localScale().x, 2);
  EXPECT_FALSE(c->getComponents<scenetest::SceneTarget>()[0]->enabled());
}

TEST_F(SceneLoaderTest, AfterLoadRunsOnceFieldsAreSetAndBeforeAnyAwake) {
  World w;
  ASSERT_TRUE(loadFile(w, "basic.json")) << allProblems();
  // Two after-load calls but a single awake: the after-load hook also runs on an inactive object,
  // whose awake has to wait until it is activated.
  EXPECT_EQ(counters().afterLoad, 2);            // Controller and the active prefab button
  EXPECT_EQ(counters().afterLoadWithTarget, 2);  // references were already resolved
  EXPECT_EQ(counters().awake, 1);                // the prefab button is inactive: not awake yet
}

TEST_F(SceneLoaderTest, NestedPrefabsResolveTheirOwnPathsAndTakeOverridesFromOutside) {
  World w;
  ASSERT_TRUE(loadFile(w, "nested.json")) << allProblems();
  Value dump = dumpWorld(w);
  // Gives one SceneProbe field of the object at a path as JSON text. Both the object and the field
  // must exist.
  auto field = [&](const std::string& path, const std::string& f) {
    return json(*entry(dump, path)->find("behaviours")->find("SceneProbe")->find(f));
  };
  // The override in the scene reaches an object two prefabs deep.
  EXPECT_EQ(field("Level/Panel/Button", "label"), "\"from scene\"");
  // A reference written inside the inner prefab resolves within that instance, and the dump shows
  // it with the full path from the scene's root.
  EXPECT_EQ(field("Level/Panel/Button", "target"), "\"Level/Panel\"");
  EXPECT_EQ(field("Hud", "target"), "\"Level/Panel/Button\"");
  EXPECT_EQ(field("Extra", "target"), "\"Hud\"");
}

TEST_F(SceneLoaderTest, EachPrefabInstanceRefersToItsOwnObjects) {
  World w;
  // Three instances of one prefab under different names; only B carries an override. Its key
  // "Panel/Button" uses the name of the root inside the prefab, not the instance's new name B.
  ASSERT_TRUE(loadText(w, R"({"objects": [
      {"prefab": "prefabs/panel.json", "name": "A"},
      {"prefab": "prefabs/panel.json", "name": "B", "overrides": {"Panel/Button": {"components": {"SceneProbe": {"count": 2}}}}},
      {"prefab": "prefabs/panel.json", "name": "C"}]})"))
      << allProblems();
  Value dump = dumpWorld(w);
  // The prefab's button refers to its own root, so each copy must name its own instance: A/Button
  // gives "A", never a neighbour's root.
  for (const char* p : {"A", "B", "C"})
    EXPECT_EQ(
        json(
            *entry(dump, std::string(p) + "/Button")->find("behaviours")->find("SceneProbe")->find("target")),
        "\"" + std::string(p) + "\"");
  // An override changes its own instance only.
  EXPECT_EQ(json(*entry(dump, "A/Button")->find("behaviours")->find("SceneProbe")->find("count")), "1");
  EXPECT_EQ(json(*entry(dump, "B/Button")->find("behaviours")->find("SceneProbe")->find("count")), "2");
  EXPECT_EQ(json(*entry(dump, "C/Button")->find("behaviours")->find("SceneProbe")->find("count")), "1");
}

// One bad scene: what becomes the test's name, text is the scene, and message is a part of the
// expected problem. The struct keeps bare pointers, so the strings must live as long as the tests.
struct BadCase {
  const char* what;
  const char* text;
  const char* message;
};

// Adds the case parameter to the fixture, so its load helpers and problem list can be used
// unchanged.
class SceneLoaderBadInput : public SceneLoaderTest, public ::testing::WithParamInterface<BadCase> {};

// Each case holds one mistake and must give exactly one message, so a single mistake may not set
// off others. The expected text is searched for anywhere in the message, which lets a case leave
// out the file or the object.
TEST_P(SceneLoaderBadInput, IsRefusedWithOneMessageNamingFileObjectAndField) {
  World w;
  EXPECT_FALSE(loadText(w, GetParam().text));
  ASSERT_EQ(problems.size(), 1u) << allProblems();
  EXPECT_NE(problems[0].find(GetParam().message), std::string::npos) << problems[0];
  // Nothing of a refused scene is left, and nothing of it woke.
  EXPECT_TRUE(w.roots().empty());
  EXPECT_EQ(counters().awake, 0);
  EXPECT_EQ(counters().afterLoad, 0);
}

// 80 nested arrays inside 5 levels of scene structure, well past the limit of 64. It is a named
// string because the case keeps only a pointer to its characters, and it stands above the suite so
// that it is initialised first.
const std::string kDeep =
    std::string(R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "label": )") +
    std::string(80, '[') + std::string(80, ']') + "}]}]}";

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderBadInput,
    ::testing::Values(
        BadCase{"malformed", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}", "case.json:3:"},
        BadCase{"unknown class", R"({"objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
                "case.json: object 'A': unknown class 'Nope'"},
        BadCase{"unknown field",
                R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "cuont": 1}]}]})",
                "case.json: object 'A', field 'SceneProbe.cuont': unknown field"},
        BadCase{
            "wrong type",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"class": "SceneProbe", "count": "3"}]}]}]})",
            "case.json: object 'A/B', field 'SceneProbe.count': expected an integer, got string"},
        BadCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "target": {"ref": "Nowhere"}}]}]})",
            "case.json: object 'A', field 'SceneProbe.target': reference to 'Nowhere' names no object"},
        BadCase{
            "reference to the wrong kind",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "pausePanel": {"ref": "A"}}]}]})",
            "field 'SceneProbe.pausePanel': object 'A' has no SceneTarget component"},
        BadCase{
            "string for a reference",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "target": "A"}]}]})",
            "field 'SceneProbe.target': expected a reference like {\"ref\": \"Path/To/Object\"}, got string"},
        BadCase{
            "missing asset",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "icon": "art/none.png"}]}]})",
            "field 'SceneProbe.icon': missing asset 'art/none.png'"},
        BadCase{"bad array element",
                R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "steps": [1, "x"]}]}]})",
                "field 'SceneProbe.steps': element 1: expected an integer"},
        BadCase{"enumeration value out of range",
                R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "mode": 3}]}]})",
                "case.json: object 'A', field 'SceneProbe.mode': 3 is not a value of this enumeration "
                "(0 = A, 1 = B, 2 = C)"},
        BadCase{"negative enumeration value",
                R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "mode": -1}]}]})",
                "field 'SceneProbe.mode': -1 is not a value of this enumeration"},
        BadCase{"enumeration by name",
                R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "mode": "B"}]}]})",
                "field 'SceneProbe.mode': expected an integer enumeration value, got string"},
        BadCase{"static field set by a scene",
                R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "shared": true}]}]})",
                "case.json: object 'A', field 'SceneProbe.shared': a static field of SceneProbe"},
        BadCase{"misspelt object key", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
                "case.json: object 'A': unknown key 'postion'"},
        BadCase{"missing prefab", R"({"objects": [{"prefab": "prefabs/none.json"}]})",
                "case.json: prefab 'prefabs/none.json' cannot be read"},
        BadCase{
            "override of nothing",
            R"({"objects": [{"prefab": "prefabs/panel.json", "overrides": {"Panel/Nope": {"active": false}}}]})",
            "override 'Panel/Nope' names no object of the prefab"},
        BadCase{"parent of nothing", R"({"objects": [{"name": "A", "parent": "B"}]})",
                "case.json: object 'A': \"parent\" 'B' names no object of this file"},
        BadCase{"deep nesting", kDeep.c_str(), "nesting deeper than 64 levels is refused"},
        // Asset paths stay inside the assets folder.
        BadCase{
            "asset climbing out",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "icon": "../../../../etc/hostname"}]}]})",
            "case.json: object 'A', field 'SceneProbe.icon': asset '../../../../etc/hostname' climbs out of "
            "the "
            "assets folder"},
        BadCase{
            "absolute asset",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "icon": "/etc/hostname"}]}]})",
            "field 'SceneProbe.icon': asset '/etc/hostname' is an absolute path"},
        BadCase{
            "sprite climbing out",
            R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer", "sprite": "art/../../../x.png"}]}]})",
            "field 'SpriteRenderer.sprite': asset 'art/../../../x.png' climbs out"},
        BadCase{
            "sound climbing out",
            R"({"objects": [{"name": "A", "components": [{"class": "AudioSource", "clip": "../../etc/hostname"}]}]})",
            "case.json: object 'A', field 'AudioSource.clip': sound '../../etc/hostname' climbs out"},
        BadCase{"prefab climbing out", R"({"objects": [{"prefab": "prefabs/../../../../etc/hostname"}]})",
                "case.json: prefab 'prefabs/../../../../etc/hostname' climbs out of the assets folder"},
        BadCase{"absolute prefab", R"({"objects": [{"prefab": "/etc/hostname"}]})",
                "case.json: prefab '/etc/hostname' is an absolute path"},
        BadCase{
            "vector text of three numbers",
            R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "offset": "1, 2, 3"}]}]})",
            "field 'SceneProbe.offset': expected 2 finite numbers, got the text '1, 2, 3'"},
        // Joints need a body of their own and ordered limits.
        BadCase{"joint without a body",
                R"({"objects": [{"name": "A", "components": [{"class": "HingeJoint2D"}]}]})",
                "case.json: object 'A', HingeJoint2D: needs a Rigidbody2D on its object"},
        BadCase{
            "slider limits upside down",
            R"({"objects": [{"name": "A", "components": [{"class": "Rigidbody2D"}, {"class": "SliderJoint2D", "useLimits": true, "lowerTranslation": 2, "upperTranslation": 1}]}]})",
            "case.json: object 'A', field 'SliderJoint2D.lowerTranslation': 2.000000 lies above "
            "upperTranslation"}),
    [](const ::testing::TestParamInfo<BadCase>& i) {
      // GoogleTest allows only letters, digits and underscores in these names, so "unknown class"
      // becomes "unknown_class". Two descriptions must not end up the same after this, since names
      // have to be unique.
      std::string n = i.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// One load lists problems of different kinds instead of stopping at the first: the unknown class,
// 1.5 for an integer, the reference to X and the unknown field zzz make four.
TEST_F(SceneLoaderTest, EveryProblemOfAFileIsListed) {
  World w;
  EXPECT_FALSE(loadText(w, R"({"objects": [
      {"name": "A", "components": [{"class": "Nope"}, {"class": "SceneProbe", "count": 1.5, "target": {"ref": "X"}}]},
      {"name": "B", "components": [{"class": "SceneProbe", "zzz": 1}]}]})"));
  EXPECT_EQ(problems.size(), 4u) << allProblems();
}

// Big data that is in every other way fine is refused by its count, before anything is built.
TEST_F(SceneLoaderTest, HugeScenesAreRefusedBeforeAnythingIsBuilt) {
  std::string many = R"({"objects": [)";
  // Counts from 0 up to and including 65536, which makes 65537 objects, one more than allowed. The
  // comma is left out before the first.
  for (int i = 0; i <= 65536; ++i) many += std::string(i ? "," : "") + R"({"name": "o"})";
  many += "]}";
  std::string longField = R"({"objects": [{"name": "A", "components": [{"class": "SceneProbe", "steps": [)";
  // 70000 elements in one field; the expected message reports 70001, one more than the elements
  // themselves.
  for (int i = 0; i < 70000; ++i) longField += std::string(i ? "," : "") + "1";
  longField += "]}]}]}";
  const std::pair<std::string, std::string> cases[] = {
      {many, "case.json: the scene holds more than 65536 objects"},
      {longField, "case.json: object 'A', field 'SceneProbe.steps': 70001 values; at most 65536"},
  };
  for (const auto& [text, message] : cases) {
    World w;
    // Both cases run in one test and share the problem list, so the messages of the first must go
    // before the second is counted.
    problems.clear();
    EXPECT_FALSE(loadText(w, text));
    ASSERT_EQ(problems.size(), 1u) << allProblems();
    EXPECT_NE(problems[0].find(message), std::string::npos) << problems[0];
    EXPECT_TRUE(w.roots().empty());
    EXPECT_EQ(counters().awake, 0);
  }
}

// The message shows the whole chain and ends with the prefab that came up a second time, so the
// loop can be read off it. Further problems may follow; only the first is checked.
TEST_F(SceneLoaderTest, PrefabCycleIsRefused) {
  World w;
  EXPECT_FALSE(loadFile(w, "cycle.json"));
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find("prefab cycle cycle.json -> prefabs/cycle_a.json -> prefabs/cycle_b.json -> "
                             "prefabs/cycle_a.json"),
            std::string::npos)
      << allProblems();
}

TEST_F(SceneLoaderTest, MissingSceneFileIsNamed) {
  World w;
  EXPECT_FALSE(loadFile(w, "nothing.json"));
  // Must hold before problems[0] is read, since indexing an empty vector is undefined.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind("nothing.json: cannot be read", 0), 0u) << problems[0];
}

// Checks both sides of the nesting limit straight at the JSON reader, without a scene around it.
TEST(SceneJsonDepth, SixtyFourLevelsAreReadAndSixtyFiveRefused) {
  Value v;
  std::string error;
  EXPECT_TRUE(valueFromJson(std::string(64, '[') + std::string(64, ']'), v, error)) << error;
  EXPECT_FALSE(valueFromJson(std::string(65, '[') + std::string(65, ']'), v, error));
  EXPECT_EQ(error, "text:1:65: nesting deeper than 64 levels is refused (flatten the data or use prefabs)");
  // Brackets and quotes inside strings and comments neither count nor hide real nesting.
  EXPECT_TRUE(valueFromJson("[\"" + std::string(70, '[') + "\", /* [[[[ */ 1]", v, error)) << error;
  EXPECT_FALSE(valueFromJson("// \"\n" + std::string(65, '[') + std::string(65, ']'), v, error));
  EXPECT_EQ(error, "text:2:65: nesting deeper than 64 levels is refused (flatten the data or use prefabs)");
}

}  // namespace
