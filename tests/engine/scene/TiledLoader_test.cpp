/*
 * Checks how the loader turns Tiled JSON maps into a world, and how it refuses bad ones. Each case
 * sends a map file through the fixture's load(), which runs a SceneLoader inside a World and
 * collects its complaints in problems. Good maps are then dumped with dumpWorld and read back as
 * text by field() and outline(). Bad maps are assembled from JSON fragments, or made by changing
 * one key of a working map, and written to a per-process copy of the fixture folder. Those cases
 * expect the first problem to contain a given text and the world to have no root objects.
 */
#include "engine/scene/TiledLoader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/scene/SceneDump.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "tests/engine/scene/SceneTestClasses.hpp"

using namespace engine;

namespace {

// Shared ground for the map tests. GoogleTest builds a new object for each test, so problems
// starts empty every time, and load() only adds to it.
class TiledLoaderTest : public ::testing::Test {
 protected:
  // Registration has to come before the first load, because maps refer to the test classes by
  // name.
  void SetUp() override {
    setLogToStderr(false);
    scenetest::registerTestClasses();
  }
  // The log switch belongs to the process, not to the fixture, so it is turned back on here.
  // GoogleTest runs this even after a failed ASSERT in the test body.
  void TearDown() override { setLogToStderr(true); }
  // Loads one file, relative to root, as entry 0 of the build list. Success is judged by problems
  // alone, so a second call in the same test would still report the first call's failures.
  bool load(World& w, const std::string& root, const std::string& file) {
    scenetest::ScopedAssetRoot assets(root);
    SceneLoader loader(root);
    w.setBuildList({{"test", file}});
    // The builder holds this call's loader by reference, and the world outlives the call. Nothing
    // may make the world build a scene again once load() has returned.
    w.setSceneBuilder([&](World& w, const SceneEntry& e) { return loader.loadFile(w, e.file, problems); });
    w.loadNow(0);
    return problems.empty();
  }
  // One problem a line, for the message of a failed assertion.
  std::string allProblems() const {
    std::string s;
    for (auto& p : problems) s += p + "\n";
    return s;
  }
  std::vector<std::string> problems;
};

// "path Class.field" of a dumped object as one-line JSON ("" when absent).
std::string field(const Value& dump, const std::string& path, const std::string& cls, const std::string& f) {
  // Several objects may share a path, and the first one in dump order answers. "Terrain/ground"
  // stands for fourteen pieces, so field() sees just the first of them; outline() is the one that
  // looks at them all.
  for (auto& o : dump.items()) {
    if (o.find("path")->asString() != path) continue;
    // With no class named, f is one of the object's own entries, such as "position" or "tag". It
    // is dereferenced unchecked, so it must be a key that the dumped object has. The indent of -1
    // keeps the JSON on one line.
    if (cls.empty()) return valueToJson(*o.find(f), -1);
    // Components are keyed by class name, and a second one of the same class has "#2" added, as in
    // "BoxCollider2D#2".
    const Value* c = o.find("behaviours")->find(cls);
    const Value* v = c ? c->find(f) : nullptr;
    return v ? valueToJson(*v, -1) : "";
  }
  // A path that matches nothing gives the same empty string as a missing component. A check that
  // expects "" therefore also passes when its path is misspelt.
  return "";
}

// The terrain pieces at `path`, in order, as "(x,y)" of each run's start; "!" marks a piece whose
// ghost points are not the neighbouring pieces' far ends.
std::string outline(const Value& dump, const std::string& path) {
  // One collider's four points in world space: the solid run goes from a to b, and the ghosts are
  // the corners before and after it.
  struct Run {
    Vec2 ghost0, a, b, ghost1;
  };
  std::vector<Run> runs;
  for (auto& o : dump.items()) {
    if (o.find("path")->asString() != path) continue;
    const Value* pos = o.find("position");
    // Collider points are stored relative to their object, so its position is added to make pieces
    // comparable. The first ground piece sits at (5,0) with the point (-5,0), which gives the
    // corner (0,0).
    Vec2 at{float(pos->items()[0].asFloat()), float(pos->items()[1].asFloat())};
    const Value* c = o.find("behaviours")->find("EdgeCollider2D");
    // Anything but four points cannot be split into two ghosts and a run, so the whole result
    // becomes this text and the comparison fails.
    if (!c || c->find("points")->items().size() != 4) return "not a piece";
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) {
      auto& xy = c->find("points")->items()[size_t(i)].items();
      p[i] = at + Vec2{float(xy[0].asFloat()), float(xy[1].asFloat())};
    }
    runs.push_back({p[0], p[1], p[2], p[3]});
  }
  std::string s;
  for (size_t i = 0; i < runs.size(); ++i) {
    // Neighbours wrap round, since the outline is closed: the first piece follows the last. Adding
    // the size before subtracting 1 keeps the unsigned index from going below zero at i = 0.
    const Run &r = runs[i], &prev = runs[(i + runs.size() - 1) % runs.size()],
              &next = runs[(i + 1) % runs.size()];
    // A piece is joined when it starts where the previous one ends, ends where the next one
    // starts, and its ghosts are the previous start and the next end. Pieces in the wrong order
    // fail this as well as pieces with wrong ghosts.
    bool joined = prev.b == r.a && r.b == next.a && r.ghost0 == prev.a && r.ghost1 == next.b;
    char buf[64];
    // %g drops trailing zeros, so whole coordinates print as "(5,2)" and match the expected text.
    std::snprintf(buf, sizeof buf, "%s(%g,%g)%s", i ? " " : "", double(r.a.x), double(r.a.y),
                  joined ? "" : "!");
    s += buf;
  }
  return s;
}

// Follows one good map through the loader, from the list of objects to single fields. The expected
// values belong to levels/small.tmj in the fixture folder, so a change to that map has to be
// matched here.
TEST_F(TiledLoaderTest, MapBuildsTerrainHazardsPicturesAndObjects) {
  World w;
  ASSERT_TRUE(load(w, scenetest::fixtureRoot(), "levels/small.tmj")) << allProblems();
  Value d = dumpWorld(w);
  std::vector<std::string> paths;
  for (auto& o : d.items()) paths.push_back(o.find("path")->asString());
  std::vector<std::string> expected{"Controller",
                                    "Hud",  // the map's level prefab
                                    "Back",
                                    "Back/Tiles",
                                    "Back/Tiles/decor",  // decoration: pictures only
                                    "Terrain"};
  // One object for each run of an outline, hence as many as the corners listed for it below:
  // fourteen for the ground and four for the snow.
  for (int i = 0; i < 14; ++i) expected.push_back("Terrain/ground");
  for (int i = 0; i < 4; ++i) expected.push_back("Terrain/snow");
  expected.insert(expected.end(), {"Terrain/watter", "Terrain/Tiles", "Terrain/Tiles/up", "Terrain/Tiles/top",
                                   "Terrain/Tiles/water", "Terrain/Tiles/top", "Terrain/Tiles/snow",
                                   "Terrain/Tiles/down", "Terrain/Tiles/ground", "Objects", "Objects/Probe",
                                   "Objects/Probe/Eye", "Objects/goal", "Objects/Plain"});
  // Compares order as well as content. Repeated paths count too: "Terrain/Tiles/top" is listed
  // twice because it names two separate objects.
  EXPECT_EQ(paths, expected);

  // Ground with a 45-degree ramp on the left, a fall on the right and a pool, and the snow beside
  // it: each straight run of the outline one piece, at its middle, whose ghost points are the
  // outline's neighbouring corners; going round, the pieces give back the whole outline.
  EXPECT_EQ(outline(d, "Terrain/ground"),
            "(0,0) (10,0) (10,1) (8,1) (7,2) (7,1) (6,1) (6,2) (5,2) (5,1) (3,1) (3,2) (1,2) (0,1)");
  // The first run goes from (0,0) to (10,0), so its middle is (5,0). Relative to that, the corner
  // before it, (0,1), becomes (-5,1) and the one after it, (10,1), becomes (5,1).
  EXPECT_EQ(field(d, "Terrain/ground", "", "position"), "[5.0,0.0,0.0]");
  EXPECT_EQ(field(d, "Terrain/ground", "EdgeCollider2D", "points"),
            "[[-5.0,1.0],[-5.0,0.0],[5.0,0.0],[5.0,1.0]]");
  EXPECT_EQ(field(d, "Terrain/ground", "EdgeCollider2D", "oneSided"), "true");
  EXPECT_EQ(field(d, "Terrain/snow", "", "tag"), "\"snow\"");
  // Both outlines run counter-clockwise. The snow's corners appear in the ground's outline too,
  // which passes them the other way as it goes round the snow tile.
  EXPECT_EQ(outline(d, "Terrain/snow"), "(6,1) (7,1) (7,2) (6,2)");
  // Water: a solid floor to stand on and a trigger area above it, short of the tile's top.
  EXPECT_EQ(field(d, "Terrain/watter", "", "tag"), "\"watter\"");
  // The pool fills the gap from x 3 to x 5 in the ground's outline, so its middle is x 4 and its
  // width 2.
  EXPECT_EQ(field(d, "Terrain/watter", "", "position"), "[4.0,1.0,0.0]");
  EXPECT_EQ(field(d, "Terrain/watter", "BoxCollider2D", "size"), "[2.0,0.7]");
  EXPECT_EQ(field(d, "Terrain/watter", "BoxCollider2D", "isTrigger"), "false");
  EXPECT_EQ(field(d, "Terrain/watter", "BoxCollider2D#2", "isTrigger"), "true");
  EXPECT_EQ(field(d, "Terrain/watter", "BoxCollider2D#2", "size"), "[2.0,0.2]");
  // A height of 0.2 centred on 0.8 covers 0.7 to 0.9 above the object's origin, which leaves 0.1
  // of the one-unit tile uncovered at the top.
  EXPECT_EQ(field(d, "Terrain/watter", "BoxCollider2D#2", "offset"), "[0.0,0.8]");
  // A decoration layer has no colliders; a row of ten tiles is one repeated sprite.
  EXPECT_EQ(field(d, "Back", "EdgeCollider2D", "points"), "");
  // Ten one-unit tiles in the bottom row are centred on (5, 0.5), and the sprite's size spans all
  // ten.
  EXPECT_EQ(field(d, "Terrain/Tiles/ground", "", "position"), "[5.0,0.5,0.0]");
  EXPECT_EQ(field(d, "Terrain/Tiles/ground", "SpriteRenderer", "size"), "[10.0,1.0]");
  EXPECT_EQ(field(d, "Terrain/Tiles/ground", "SpriteRenderer", "tiled"), "true");
  EXPECT_EQ(field(d, "Terrain/Tiles/ground", "SpriteRenderer", "sprite"), "\"tiles/ground.png\"");
  EXPECT_EQ(field(d, "Terrain/Tiles/ground", "SpriteRenderer", "sortingOrder"), "-99");

  // A prefab placed at its cell's centre (y flipped: row 1 of 5 is y 3.5), its fields from the
  // object's properties, an object property pointing at another map object.
  EXPECT_EQ(field(d, "Objects/Probe", "", "position"), "[1.5,3.5,0.0]");
  // The child comes along with its prefab: the dump shows it half a unit above the probe's 3.5.
  EXPECT_EQ(field(d, "Objects/Probe/Eye", "", "position"), "[1.5,4.0,0.0]");
  EXPECT_EQ(field(d, "Objects/Probe", "SceneProbe", "count"), "5");
  EXPECT_EQ(field(d, "Objects/Probe", "SceneProbe", "speed"), "1.5");
  EXPECT_EQ(field(d, "Objects/Probe", "SceneProbe", "flag"), "true");
  EXPECT_EQ(field(d, "Objects/Probe", "SceneProbe", "label"), "\"hello map\"");
  // References are dumped as the path of the object they point at, so this shows that the Tiled
  // object id was resolved to the right object.
  EXPECT_EQ(field(d, "Objects/Probe", "SceneProbe", "target"), "\"Objects/goal\"");
  // "place" moves an object of the level prefab and sets its fields; the rest stays as the prefab says.
  EXPECT_EQ(field(d, "Controller", "", "position"), "[7.5,2.5,0.0]");
  EXPECT_EQ(field(d, "Controller", "SceneProbe", "count"), "9");
  EXPECT_EQ(field(d, "Controller", "SceneProbe", "target"), "\"Hud\"");
  // A plain object of a class; "Class.field" reaches another component.
  EXPECT_EQ(field(d, "Objects/Plain", "SceneProbe", "count"), "2");
  EXPECT_EQ(field(d, "Objects/Plain", "SceneTarget", "label"), "\"extra\"");
}

// Bad maps, written into a copy of the fixture folder.
struct MapCase {
  // Labels the case in failure output and, after cleaning, names the test, so it must be unique in
  // the table.
  const char* what;
  std::string map;
  // A part of the text expected in the first problem reported, not the whole of it.
  const char* message;
};
// Test names carry the case, not its bytes.
void PrintTo(const MapCase& c, std::ostream* os) {
  *os << c.what;
}

// Both arguments are pasted in as raw JSON. The extra text must begin with a comma, and it may
// repeat a key: the "layer size" case adds a second "width" of 2 and counts on the later one being
// used.
std::string tileLayer(const std::string& data, const std::string& extra = "") {
  return R"({"type": "tilelayer", "name": "T", "width": 3, "height": 2, "data": )" + data + extra + "}";
}
// Wraps layers in a 3 x 2 map of 10-pixel tiles. The head lands between two keys, so a non-empty
// one must end with a comma; it too can override an earlier key, as the "infinite" case does. The
// tileset path is relative to the levels folder, which is why "../tiles/none.tsj" is reported as
// 'tiles/none.tsj'.
std::string mapWith(const std::string& layers, const std::string& head = "",
                    const std::string& tileset = "../tiles/test.tsj") {
  return R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 3, "height": 2,
             "tilewidth": 10, "tileheight": 10, )" +
         head + R"("tilesets": [{"firstgid": 1, "source": ")" + tileset + R"("}], "layers": [)" + layers +
         "]}";
}
// The same map three rows tall.
std::string threeRows(std::string map) {
  // Changes the height of the map and of its layers together, since a layer of another size is
  // refused. The search text is 11 characters long and its opening quote keeps "tileheight" from
  // matching. The loop ends because the replacement no longer contains what is searched for.
  for (size_t at; (at = map.find("\"height\": 2")) != std::string::npos;)
    map.replace(at, 11, "\"height\": 3");
  return map;
}
// Puts the objects in a layer named O above a bottom row of ground, so an object called a is
// reported as 'O/a'.
std::string objects(const std::string& objs) {
  return mapWith(tileLayer("[0,0,0,1,1,1]") + R"(, {"type": "objectgroup", "name": "O", "objects": [)" +
                 objs + "]}");
}
// A point object at pixel (5, 5), with props as a comma-separated list of prop() results or an
// empty string. The id is what object properties refer to, so maps with several objects must give
// each its own.
std::string object(const std::string& type, const std::string& props, int id = 1,
                   const std::string& name = "a") {
  return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "type": ")" + type +
         R"(", "x": 5, "y": 5, "point": true, "properties": [)" + props + "]}";
}
// The value is raw JSON: a string has to bring its own quotes, as in "\"up\"", while numbers and
// true or false go in bare.
std::string prop(const std::string& name, const std::string& type, const std::string& value) {
  return R"({"name": ")" + name + R"(", "type": ")" + type + R"(", "value": )" + value + "}";
}

// A copy of the fixture folder to write bad maps into.
class TiledBadFolder : public TiledLoaderTest {
 public:
  // Inherited by the derived suites, so GoogleTest runs it once for each of them and each starts
  // from a new copy.
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    // One folder a process: ctest runs each case as its own process, in parallel.
    root() = ::testing::TempDir() + "scene_bad_maps_" + std::to_string(::getpid());
    // A folder left by an earlier process with the same id would make the copy fail, because
    // fs::copy reports an error for files that already exist.
    fs::remove_all(root());
    fs::copy(scenetest::fixtureRoot(), root(), fs::copy_options::recursive);
    // Each tileset written here serves one case of the table below and is wrong, or awkward, in a
    // single respect. The stream is a temporary, so the file is closed at the end of the
    // statement.
    std::ofstream(root() + "/tiles/bad.tsj")
        << R"({"type": "tileset", "tiles": [{"id": 0, "image": "ground.png", "properties": [)"
        << prop("slop", "string", "\"up\"") << "]}]}";
    std::ofstream(root() + "/tiles/halves.tsj")
        << R"({"type": "tileset", "tiles": [{"id": 0, "image": "up.png", "properties": [)"
        << prop("slope", "string", "\"up1\"") << "]}]}";
    std::ofstream(root() + "/tiles/untagged_hazard.tsj")
        << R"({"type": "tileset", "tiles": [{"id": 0, "image": "water.png", "properties": [)"
        << prop("hazard", "bool", "true") << "]}]}";
    std::ofstream(root() + "/tiles/atlas.tsj")
        << R"({"type": "tileset", "image": "ground.png", "tiles": []})";
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(root()); }
  // Returns a reference so that setup can assign the path. The string is made on first use and
  // shared by every suite built on this class.
  static std::string& root() {
    static std::string r;
    return r;
  }
};

class TiledLoaderBadMap : public TiledBadFolder, public ::testing::WithParamInterface<MapCase> {};

// Every case overwrites the same levels/case.tmj, which is why the messages can name that file.
TEST_P(TiledLoaderBadMap, IsRefusedWithAMessageNamingMapObjectAndField) {
  std::ofstream(root() + "/levels/case.tmj") << GetParam().map;
  World w;
  EXPECT_FALSE(load(w, root(), "levels/case.tmj"));
  // Stops the test here, since the next check indexes the first problem.
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find(GetParam().message), std::string::npos) << allProblems();
  // A refused map must leave nothing behind, not even the objects that could have been built
  // before the problem was found.
  EXPECT_TRUE(w.roots().empty());
}

// Positions in the messages can be traced by hand. The syntax error at 2:20 is the last character
// of "height" on the second line. Gid 99 is entry 5 of a layer 3 wide, so column 2, row 1. Three
// tiles of 0.001 units give a run of 0.003. In the map that touches itself, tile (2, 1) counts
// rows from the top, but the corner (2, 1) is in world units with y up: the tile's lower left
// corner, two rows down from a height of 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, TiledLoaderBadMap,
    ::testing::Values(
        MapCase{"malformed", "{\"type\": \"map\",\n \"width\": 3 \"height\": 2}",
                "levels/case.tmj:2:20: syntax error"},
        MapCase{"infinite", mapWith("", R"("infinite": true, )"), "infinite maps are not supported"},
        // In bounds a side, but a quarter of a million tiles would cost gigabytes to check.
        MapCase{"too many tiles",
                [] {
                  // With no layers in the map, the size in the header is the only one to change,
                  // and no layer can be refused before it.
                  std::string m = mapWith("");
                  // The text replaced is 23 characters long. The new size makes 250000 tiles,
                  // above the limit of 65536.
                  m.replace(m.find("\"width\": 3, \"height\": 2"), 23, "\"width\": 500, \"height\": 500");
                  return m;
                }(),
                "levels/case.tmj: a map of 500 x 500 tiles; at most 65536 tiles in all are allowed"},
        MapCase{"unknown map property",
                mapWith("", R"("properties": [)" + prop("prefabb", "string", "\"x\"") + "], "),
                "levels/case.tmj: map property 'prefabb' is unknown"},
        MapCase{"missing level prefab",
                mapWith("", R"("properties": [)" + prop("prefab", "string", "\"prefabs/none.json\"") + "], "),
                "levels/case.tmj: prefab 'prefabs/none.json' cannot be read"},
        MapCase{"gid in no tileset", mapWith(tileLayer("[0,0,0,1,1,99]")),
                "layer 'T', tile (2, 1): tile gid 99 is in no tileset"},
        MapCase{"rotated tile", mapWith(tileLayer("[0,0,0,1,1,536870913]")),
                "rotated tiles are not supported"},
        MapCase{"layer size", mapWith(tileLayer("[0,0,0,1,1,1]", R"(, "width": 2)")),
                "a tile layer must be as large as the map"},
        MapCase{"compressed data",
                mapWith(tileLayer(R"("AAAA")", R"(, "encoding": "base64", "compression": "zlib")")),
                "compressed tile data is not supported"},
        MapCase{"image layer", mapWith(R"({"type": "imagelayer", "name": "Sky"})"),
                "layer 'Sky': imagelayer layers are not supported"},
        MapCase{"missing tileset", mapWith(tileLayer("[0,0,0,1,1,1]"), "", "../tiles/none.tsj"),
                "tileset 'tiles/none.tsj' cannot be read"},
        MapCase{"XML tileset", mapWith(tileLayer("[0,0,0,1,1,1]"), "", "../tiles/test.tsx"),
                "export it as JSON"},
        MapCase{"unknown tile property", mapWith(tileLayer("[0,0,0,1,1,1]"), "", "../tiles/bad.tsj"),
                "tiles/bad.tsj: tile 0: tile property 'slop' is unknown"},
        // Terrain pieces the physics could not hold, named by the tile where they start.
        MapCase{"run shorter than the physics holds",
                mapWith(tileLayer("[0,0,0,1,1,1]"),
                        R"("properties": [)" + prop("unitsPerTile", "float", "0.001") + "], "),
                "layer 'T', tile (0, 1): a run of the outline is 0.003 units long, shorter than the physics "
                "can hold"},
        MapCase{"run of no length",
                mapWith(tileLayer("[0,0,0,1,0,0]"),
                        R"("properties": [)" + prop("unitsPerTile", "float", "1e-45") + "], ",
                        "../tiles/halves.tsj"),
                "layer 'T', tile (0, 1): a run of the outline has no length"},
        MapCase{"outline touching itself", threeRows(mapWith(tileLayer("[1,1,1, 1,0,1, 1,1,0]"))),
                "layer 'T', tile (2, 1): the outline of the ground touches itself at the corner (2, 1)"},
        MapCase{"hazard without a tag",
                mapWith(tileLayer("[0,0,0,1,1,1]"), "", "../tiles/untagged_hazard.tsj"),
                "tiles/untagged_hazard.tsj: tile 0: a hazard tile needs a tag"},
        MapCase{"atlas tileset", mapWith(tileLayer("[0,0,0,1,1,1]"), "", "../tiles/atlas.tsj"),
                "the game needs a collection of images"},
        MapCase{"property without a class", objects(object("", prop("count", "int", "3"))),
                "object 'O/a', property 'count': give the object a class"},
        MapCase{"reference to no object", objects(object("SceneProbe", prop("target", "object", "42"))),
                "object 'O/a', property 'target': refers to Tiled object 42, which is not in the map"},
        MapCase{"unknown field", objects(object("SceneProbe", prop("cuont", "int", "3"))),
                "levels/case.tmj: object 'O/a', field 'SceneProbe.cuont': unknown field"},
        MapCase{"wrong field type", objects(object("SceneProbe", prop("count", "string", "\"x\""))),
                "levels/case.tmj: object 'O/a', field 'SceneProbe.count': expected an integer, got string"},
        MapCase{"unknown class", objects(object("Nope", "")),
                "levels/case.tmj: object 'O/a': unknown class 'Nope'"},
        MapCase{"parent to no object", objects(object("SceneProbe", prop("parent", "object", "42"))),
                "object 'O/a', property 'parent': refers to Tiled object 42, which is not in the map"},
        MapCase{"parent itself", objects(object("SceneProbe", prop("parent", "object", "1"))),
                "property 'parent': 'a' is this object or lies under it"},
        MapCase{"parent as text", objects(object("SceneProbe", prop("parent", "string", "\"b\""))),
                "property 'parent': must be an object property"},
        MapCase{"place nothing", objects(object("SceneProbe", prop("place", "string", "\"Nope\""))),
                "place 'Nope' names no object"},
        MapCase{"missing object prefab",
                objects(object("SceneProbe", prop("prefab", "string", "\"prefabs/none.json\""))),
                "object 'O/a' (Tiled id 1): prefab 'prefabs/none.json' cannot be read"}),
    [](const ::testing::TestParamInfo<MapCase>& i) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "gid in no
      // tileset" becomes "gid_in_no_tileset". The cast matters because isalnum is undefined for
      // negative values.
      std::string n = i.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace

namespace {

// What a level's beams and pools need of the map: an object hung under another one (an aim point
// that turns with its mirror) keeping its world place, two behaviours on one object, a vector as
// "x, y" text, a hidden (inactive) object, and object references to point objects.
TEST_F(TiledLoaderTest, ParentLinksTwoBehavioursVectorsAndInactiveObjects) {
  namespace fs = std::filesystem;
  // This test uses the plain fixture, which has no writable folder, so it makes its own copy and
  // removes it at the end.
  std::string root = ::testing::TempDir() + "scene_parent_maps_" + std::to_string(::getpid());
  fs::remove_all(root);
  fs::copy(scenetest::fixtureRoot(), root, fs::copy_options::recursive);
  std::string mirror =
      R"({"id": 1, "name": "Mirror", "type": "SceneTarget", "x": 10, "y": 10, "rotation": -90,
      "point": true})";
  // The target is object 3, which comes later in the file, so references must also work forwards.
  // The dotted SceneTarget.label is what puts a second behaviour on the object.
  std::string aim =
      object("SceneProbe",
             prop("parent", "object", "1") + "," + prop("offset", "string", "\"1.5, -2\"") + "," +
                 prop("SceneTarget.label", "string", "\"second\"") + "," + prop("target", "object", "3"),
             2, "Aim");
  // The helper writes every object at (5, 5), so the aim point is moved by replacing those 14
  // characters. That puts it 5 pixels, or half a unit, above the mirror.
  aim.replace(aim.find(R"("x": 5, "y": 5)"), 14, R"("x": 10, "y": 5)");
  std::string hidden =
      R"({"id": 3, "name": "Spot", "type": "", "x": 5, "y": 15, "point": true, "visible": false})";
  std::ofstream(root + "/levels/case.tmj") << objects(mirror + "," + aim + "," + hidden);
  World w;
  ASSERT_TRUE(load(w, root, "levels/case.tmj")) << allProblems();
  GameObject* a = w.findPath("O/Mirror/Aim");
  ASSERT_NE(a, nullptr) << "hung under the mirror";
  // The map is 2 tiles of 10 px high: Tiled (10, 5) is world (1, 1.5), the mirror (1, 1).
  EXPECT_NEAR(a->transform().position().x, 1, 1e-5f);
  EXPECT_NEAR(a->transform().position().y, 1.5f, 1e-5f);
  // Tiled's rotation of -90 becomes a quarter turn counter-clockwise in the world, so the mirror's
  // own x axis points up. The aim point's world offset of (0, 0.5) is then (0.5, 0) in the
  // mirror's axes.
  EXPECT_NEAR(a->transform().localPosition().x, 0.5f, 1e-5f) << "in the turned mirror's axes";
  // With the mirror turned back to 0, the local offset (0.5, 0) lies along world x, which moves
  // the aim point from x 1 to x 1.5.
  w.findPath("O/Mirror")->transform().setRotation(0);
  EXPECT_NEAR(a->transform().position().x, 1.5f, 1e-5f) << "turns with it";
  Value dump = dumpWorld(w);
  EXPECT_EQ(field(dump, "O/Mirror/Aim", "SceneProbe", "offset"), "[1.5,-2.0]");
  EXPECT_EQ(field(dump, "O/Mirror/Aim", "SceneTarget", "label"), "\"second\"") << "a second behaviour";
  EXPECT_EQ(field(dump, "O/Mirror/Aim", "SceneProbe", "target"), "\"O/Spot\"");
  EXPECT_EQ(field(dump, "O/Spot", "", "active"), "false");
  fs::remove_all(root);
}

// A map that reads cleanly and holds every key the loader reads, for the wrong-type table below.
const char* kEveryKeyMap = R"({
  "type": "map", "orientation": "orthogonal", "infinite": false, "width": 3, "height": 2,
  "tilewidth": 10, "tileheight": 10,
  "tilesets": [{"firstgid": 1, "tiles": [
    {"id": 0, "image": "../tiles/ground.png", "imagewidth": 10, "imageheight": 10}]}],
  "layers": [
    {"type": "tilelayer", "name": "T", "visible": true, "offsetx": 0, "offsety": 0, "width": 3,
     "height": 2, "encoding": "base64", "compression": "", "data": "AAAAAAAAAAAAAAAAAQAAAAEAAAABAAAA"},
    {"type": "objectgroup", "name": "O", "objects": [
      {"id": 1, "name": "a", "class": "SceneProbe", "type": "", "x": 5, "y": 5, "width": 0,
       "height": 0, "rotation": 0, "point": true, "visible": true,
       "properties": [{"name": "count", "type": "int", "value": 3}]},
      {"id": 2, "name": "e", "class": "EdgeCollider2D", "x": 0, "y": 10,
       "polyline": [{"x": 0, "y": 0}, {"x": 20, "y": 0}]},
      {"id": 3, "name": "g", "gid": 1, "x": 0, "y": 20, "width": 10, "height": 10}]}]})";

struct WrongType {
  // A JSON pointer into the map above, where a number picks an array element:
  // "/layers/1/objects/0/x" is the x of the first object in the second layer.
  const char* pointer;  // the key given a value of another type
  // JSON text that is parsed before use, so a string needs inner quotes.
  const char* value;
  const char* message;  // expected in the first problem
};
void PrintTo(const WrongType& c, std::ostream* os) {
  *os << c.pointer;
}

class TiledLoaderWrongType : public TiledBadFolder, public ::testing::WithParamInterface<WrongType> {};

// The control for the table below: the unchanged map loads without a problem, so a refusal there
// comes from the one key that was changed.
TEST_F(TiledBadFolder, EveryKeyMapReadsCleanly) {
  std::ofstream(root() + "/levels/every.tmj") << kEveryKeyMap;
  World w;
  EXPECT_TRUE(load(w, root(), "levels/every.tmj")) << allProblems();
}

TEST_P(TiledLoaderWrongType, IsRefusedNamingTheMapObjectAndKey) {
  auto map = nlohmann::json::parse(kEveryKeyMap);
  // Indexing by pointer creates a key that is not there yet. The "type" case of the third object
  // relies on this, as that object has none; a mistyped pointer would likewise add a key instead
  // of failing.
  map[nlohmann::json::json_pointer(GetParam().pointer)] = nlohmann::json::parse(GetParam().value);
  std::ofstream(root() + "/levels/wrong.tmj") << map.dump();
  World w;
  EXPECT_FALSE(load(w, root(), "levels/wrong.tmj"));
  ASSERT_FALSE(problems.empty());
  EXPECT_NE(problems[0].find(GetParam().message), std::string::npos) << allProblems();
  EXPECT_TRUE(w.roots().empty());
}

// Some rows keep the right type and break the range instead: a negative image width, 4294967296
// for a 32-bit integer, and 1e300, which a double holds but a float does not. "2.0" is still
// refused as an integer, because JSON text with a decimal point is parsed as a floating number.
INSTANTIATE_TEST_SUITE_P(
    Keys, TiledLoaderWrongType,
    ::testing::Values(
        WrongType{"/type", "1", "levels/wrong.tmj: map, \"type\": expected a string, got integer"},
        WrongType{"/orientation", "[]", "map, \"orientation\": expected a string, got array"},
        WrongType{"/infinite", "\"no\"", "map, \"infinite\": expected true or false, got string"},
        WrongType{"/width", "3.5", "map, \"width\": expected an integer, got number"},
        WrongType{"/height", "null", "map, \"height\": expected an integer, got null"},
        WrongType{"/tilewidth", "\"100\"", "map, \"tilewidth\": expected an integer, got string"},
        WrongType{"/tileheight", "4294967296", "map, \"tileheight\": expected an integer from"},
        WrongType{"/tilesets/0/tiles/0/imagewidth", "\"10\"",
                  "levels/wrong.tmj: tile 0, \"imagewidth\": expected an integer, got string"},
        WrongType{"/tilesets/0/tiles/0/imageheight", "{}", "tile 0, \"imageheight\": expected an integer"},
        WrongType{"/tilesets/0/tiles/0/imagewidth", "-10",
                  "tile 0: imagewidth and imageheight must be positive"},
        WrongType{"/layers/0/type", "7",
                  "levels/wrong.tmj: a layer, \"type\": expected a string, got integer"},
        WrongType{"/layers/0/name", "false", "a layer, \"name\": expected a string, got bool"},
        WrongType{"/layers/0/visible", "1", "layer 'T', \"visible\": expected true or false, got integer"},
        WrongType{"/layers/0/offsetx", "\"0\"", "layer 'T', \"offsetx\": expected a number, got string"},
        WrongType{"/layers/0/offsety", "[0]", "layer 'T', \"offsety\": expected a number, got array"},
        WrongType{"/layers/0/width", "\"3\"", "layer 'T', \"width\": expected an integer, got string"},
        WrongType{"/layers/0/height", "2.0", "layer 'T', \"height\": expected an integer, got number"},
        WrongType{"/layers/0/encoding", "64", "layer 'T', \"encoding\": expected a string, got integer"},
        WrongType{"/layers/0/compression", "0", "layer 'T', \"compression\": expected a string, got integer"},
        WrongType{"/layers/1/objects/0/id", "\"1\"",
                  "an object of layer 'O', \"id\": expected an integer, got string"},
        WrongType{"/layers/1/objects/0/class", "1", "an object of layer 'O', \"class\": expected a string"},
        WrongType{"/layers/1/objects/2/type", "{}", "an object of layer 'O', \"type\": expected a string"},
        WrongType{"/layers/1/objects/0/name", "[]", "an object of layer 'O', \"name\": expected a string"},
        WrongType{"/layers/1/objects/0/x", "\"5\"",
                  "object 'O/a' (Tiled id 1), \"x\": expected a number, got string"},
        WrongType{"/layers/1/objects/0/y", "true", "object 'O/a' (Tiled id 1), \"y\": expected a number"},
        WrongType{"/layers/1/objects/0/x", "1e300",
                  "object 'O/a' (Tiled id 1): x 1e+300, y 5 lie past what a float holds in world units"},
        WrongType{"/layers/0/offsety", "-1e300",
                  "layer 'T': offsetx and offsety lie past what a float holds"},
        WrongType{"/layers/1/objects/0/width", "\"0\"", "object 'O/a' (Tiled id 1), \"width\": expected"},
        WrongType{"/layers/1/objects/0/height", "\"0\"", "object 'O/a' (Tiled id 1), \"height\": expected"},
        WrongType{"/layers/1/objects/0/rotation", "\"90\"",
                  "object 'O/a' (Tiled id 1), \"rotation\": expected"},
        WrongType{"/layers/1/objects/0/point", "\"yes\"", "object 'O/a' (Tiled id 1), \"point\": expected"},
        WrongType{"/layers/1/objects/0/visible", "0", "object 'O/a' (Tiled id 1), \"visible\": expected"},
        WrongType{"/layers/1/objects/2/gid", "1.5",
                  "object 'O/g' (Tiled id 3), \"gid\": expected an integer"},
        WrongType{"/layers/1/objects/1/polyline/1/x", "\"20\"",
                  "object 'O/e' (Tiled id 2), \"x\": expected a number, got string"},
        WrongType{"/layers/1/objects/1/polyline/1/y", "null", "object 'O/e' (Tiled id 2), \"y\": expected"},
        WrongType{"/layers/1/objects/0/properties/0/type", "3",
                  "object 'O/a', property 'count', \"type\": expected a string, got integer"}),
    [](const ::testing::TestParamInfo<WrongType>& i) {
      // Some pointers appear in two rows, such as the imagewidth one, so the row's index is added
      // to keep names unique. The first row, "/type", becomes "_type_0".
      std::string n = i.param.pointer + std::string("_") + std::to_string(i.index);
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

}  // namespace
