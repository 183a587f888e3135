// What a mechanism cannot do without is refused when its scene is read, with one line naming the
// file, the object and the field; what it may go without loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/mechanisms/MechScene.hpp"

namespace {

// One row is a working fixture with a single text edit: `from` is swapped for `to` in memory
// before the scene is read, so the files on disk stay as they are and a failure points at that one
// change.
struct Broken {
  const char* what;
  const char* file;  // in tests/fixtures/mech
  // Looked up as plain text, so it must match the fixture to the letter, spacing included. Only
  // the first match is replaced: where several objects hold the same text, the row breaks the
  // earliest one in the file, and `message` has to name that object.
  const char* from;
  const char* to;
  // Matched as a prefix, so a row may stop early: "...'gatCan.pos1': is empty" also accepts a line
  // that goes on with advice after it.
  const char* message;  // "" when the scene loads
};

// Each edit has to leave valid JSON behind, or the row would test the parser instead of the check.
// That is why the LineRenderer row takes the trailing comma along, and the row that puts the sheet
// inside the pool closes the component list before adding "children". 1e39 is a valid JSON number
// that fits a double but lies above the largest float, about 3.4e38.
const Broken kBroken[] = {
    {"switch without a gate", "switches.json", R"("Rope": {"ref": "GateA"})", R"("Rope": null)",
     "switches.json: object 'A', field 'controllerRope.Rope': is empty: set the gate the switch moves"},
    {"switch without a plate", "switches.json", R"("nutbam": {"ref": "A/Plate"})", R"("nutbam": null)",
     "switches.json: object 'A', field 'controllerRope.nutbam': is empty: set the switch's plate"},
    {"switch without its open point", "switches.json", R"("pos2": {"ref": "GateA/Open"})", R"("pos2": null)",
     "switches.json: object 'A', field 'controllerRope.pos2': is empty: set the point the gate opens to"},
    {"switch without a trigger area", "switches.json", R"("isTrigger": true)", R"("isTrigger": false)",
     "switches.json: object 'A', controllerRope: needs a trigger area on its own object"},
    {"box switch without a plate point", "timed_switch.json", R"("pos1nut": {"ref": "Switch/Plate/Up"})",
     R"("pos1nut": null)",
     "timed_switch.json: object 'Switch', field 'controllerRope2.pos1nut': is empty: set the point where the "
     "plate rests"},
    {"timed switch without its bar", "timed_switch.json", R"("timeSlider": {"ref": "Bar"})",
     R"("timeSlider": null)",
     "timed_switch.json: object 'Switch', field 'controllerRope2.timeSlider': is empty on a timed switch"},
    {"negative open time", "timed_switch.json", R"("timeOpen": 2)", R"("timeOpen": -1)",
     "timed_switch.json: object 'Switch', field 'controllerRope2.timeOpen': must be zero or a positive "
     "number"},
    {"open time past a float", "timed_switch.json", R"("timeOpen": 2)", R"("timeOpen": 1e39)",
     "timed_switch.json: object 'Switch', field 'controllerRope2.timeOpen': must be a finite number"},
    {"box switch without a trigger area", "timed_switch.json", R"("isTrigger": true)",
     R"("isTrigger": false)",
     "timed_switch.json: object 'Switch', controllerRope2: needs a trigger area on its own object"},
    {"untimed: no bar needed", "timed_switch.json",
     R"("timeSlider": {"ref": "Bar"}, "timeOpen": 2, "deNut": {"ref": "Switch/Clock"})", R"("timeOpen": 2)",
     ""},
    {"gate lever without pos1", "lever.json", R"("pos1": {"ref": "Gate/Left"})", R"("pos1": null)",
     "lever.json: object 'GateBase/GateLever', field 'gatCan.pos1': is empty"},
    {"gate lever without pos2", "lever.json", R"("pos2": {"ref": "Gate/Right"})", R"("pos2": null)",
     "lever.json: object 'GateBase/GateLever', field 'gatCan.pos2': is empty"},
    {"mirror lever without its first mirror", "lever.json", R"("guong": {"ref": "M1"})", R"("guong": null)",
     "lever.json: object 'MirrorBase/MirrorLever', field 'gatCan.guong': is empty"},
    {"mirror lever without its second mirror", "lever.json", R"("guong2": {"ref": "M2"})",
     R"("guong2": null)", "lever.json: object 'MirrorBase/MirrorLever', field 'gatCan.guong2': is empty"},
    {"slider without its mirror", "lever.json", R"("guong": {"ref": "S1"})", R"("guong": null)",
     "lever.json: object 'Track/Slider', field 'TiaController.guong': is empty: set the mirror the slider "
     "turns"},
    {"slider angle past a float", "lever.json", R"("angle": 20)", R"("angle": -1e39)",
     "lever.json: object 'Track/Slider', field 'TiaController.angle': must be a finite number"},
    {"slider without a second mirror", "lever.json", R"("guong2": {"ref": "Track/Slider/S2"})",
     R"("guong2": null)", ""},
    {"platform without pos2", "platform_pad.json", R"("pos2": {"ref": "Platform/B"})", R"("pos2": null)",
     "platform_pad.json: object 'Platform', field 'moveGround.pos2': is empty"},
    {"pad without a trigger area", "platform_pad.json", R"("isTrigger": true)", R"("isTrigger": false)",
     "platform_pad.json: object 'Pad', phanLuc: needs a trigger area on its own object"},
    {"beam with no direction", "beams.json", R"("huongChieu": [1, 0])", R"("huongChieu": [0, 0])",
     "beams.json: object 'Beam', field 'tia.huongChieu': is (0, 0): give the first segment a direction"},
    {"beam gate without its rest point", "beams.json", R"("pos1": {"ref": "Shut"})", R"("pos1": null)",
     "beams.json: object 'Beam', field 'tia.pos1': is empty: set where the gate rests"},
    {"beam without a line", "beams.json",
     R"({"class": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]]},)",
     "", "beams.json: object 'Beam', tia: needs a LineRenderer on its own object"},
    {"two-line beam from its own aim point", "beams.json", R"("T1", "position": [1, 50])",
     R"("T1", "position": [0, 50])",
     "beams.json: object 'Beam2', field 'tia2.pos1': lies on pos2: the ray between them has no direction"},
    {"two-line beam's second gate without its rest point", "beams.json", R"("posR4": {"ref": "Gate2/Down"})",
     R"("posR4": null)",
     "beams.json: object 'Beam2', field 'tia2.posR4': is empty: set where the second gate rests"},
    {"ray from its own aim point", "beams.json", R"("U1", "position": [1, 80])",
     R"("U1", "position": [0, 80])", "beams.json: object 'Beam3', field 'tialv3.pos1': lies on pos2"},
    {"pool without its sheet", "beams.json", R"("snow": {"ref": "Ice"})", R"("snow": null)",
     "beams.json: object 'Pool', field 'dongBang.snow': is empty: set the sheet that grows"},
    {"pool with its sheet inside it", "beams.json", R"("snow": {"ref": "Ice"}, "snowScaleMax": 1}])",
     R"("snow": {"ref": "Pool/In"}, "snowScaleMax": 1}], "children": [{"name": "In"}])",
     "beams.json: object 'Pool', field 'dongBang.snow': lies inside the object it replaces"},
    {"patch growing to nothing", "beams.json", R"("water": {"ref": "Water"}, "snowScaleMax": 1)",
     R"("water": {"ref": "Water"}, "snowScaleMax": 0)",
     "beams.json: object 'Patch', field 'tanBang.snowScaleMax': must be a positive number"},
    {"pool no ray meets", "beams.json", R"("size": [2, 0.6]})", R"("size": [2, 0.6], "isTrigger": true})",
     "beams.json: object 'Pool', dongBang: needs a solid collider (isTrigger off) on its own object"},
    {"beam without a gate needs no gate points", "beams.json",
     R"("Rope": {"ref": "Gate"}, "pos1": {"ref": "Shut"},)", R"("pos1": null,)", ""},
};

// Each row runs as a test of its own, so an ASSERT that ends one case leaves the others running.
class MechanismCheck : public ::testing::TestWithParam<Broken> {};

// Found by gtest through the namespace of Broken, so it must stay beside the struct. A failing
// case then shows its description; its test name is only a number.
void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.what;
}

TEST_P(MechanismCheck, NamesFileObjectAndFieldOnce) {
  const Broken& b = GetParam();
  std::stringstream text;
  text << std::ifstream(mechFixtures() + "/" + b.file).rdbuf();
  std::string s = text.str();
  size_t at = s.find(b.from);
  // Stops a row whose text has drifted from its fixture: replace() at npos would throw. A fixture
  // that cannot be opened ends here too, because the string is then empty.
  ASSERT_NE(at, std::string::npos) << b.file << " no longer holds " << b.from;
  s.replace(at, std::string(b.from).size(), b.to);

  // Switched back on right after the load, before the first check that can leave the test, so an
  // early return cannot keep later tests silent.
  engine::setLogToStderr(false);
  game::registerAllClasses();
  engine::World w;
  engine::installPhysics(w);
  engine::SceneLoader loader(mechFixtures());
  std::vector<std::string> problems;
  // The list has one entry, which is what index 0 in loadNow refers to. The builder ignores that
  // entry and reads the edited text; b.file is passed along as the name that messages start with.
  w.setBuildList({{"case", b.file}});
  // Captures the loader, the text and the problem list by reference, so it may only run while
  // these locals live. loadNow calls it inside this function.
  w.setSceneBuilder([&](engine::World& world, const engine::SceneEntry&) {
    return loader.loadText(world, s, b.file, problems);
  });
  bool loaded = w.loadNow(0);
  engine::setLogToStderr(true);
  if (!*b.message) {
    EXPECT_TRUE(loaded) << (problems.empty() ? "" : problems.front());
    return;
  }
  EXPECT_FALSE(loaded);
  // One edit must give exactly one line, with no follow-on complaints. It is an ASSERT because the
  // next check reads problems[0].
  ASSERT_EQ(problems.size(), 1u);
  // With a start position of 0, rfind can only match at the very beginning, which makes this a
  // starts-with test.
  EXPECT_EQ(problems[0].rfind(b.message, 0), 0u) << problems[0];
  EXPECT_TRUE(w.allObjects().empty()) << "nothing of a refused scene is left running";
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, MechanismCheck, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& i) {
                           // gtest allows no spaces or punctuation in test names, so the row's
                           // index is used instead of its description. The first row is case0, and
                           // a row inserted in the middle renumbers those after it.
                           return "case" + std::to_string(i.index);
                         });

}  // namespace

namespace {

// A reference emptied while the level runs (its object destroyed, say) stops that step for the
// frame: no crash, and the log names the field once, not every frame.
TEST(MechanismRefs, EmptiedAtRunTimeStopTheStepAndAreReportedOnce) {
  for (const char* file :
       {"switches.json", "timed_switch.json", "lever.json", "platform_pad.json", "beams.json"}) {
    SCOPED_TRACE(file);
    MechScene s(file);
    ASSERT_TRUE(s.loaded);
    // Lets the scene run once with its references whole, so the loss comes during play and not at
    // the start.
    s.frames(1);
    bool box = s.w.findPath("Box") != nullptr;  // presses the timed switch, then leaves it
    if (box) s.place("Box", {0, 0, 0});
    int emptied = 0;
    for (engine::GameObject* g : s.w.allObjects())
      for (auto& c : g->components()) {
        const engine::ClassInfo* info = engine::Registry::instance().of(*c);
        // Only behaviours lose their references; other components, and those without class info,
        // keep theirs.
        if (!info || !info->isBehaviour) continue;
        for (const engine::FieldInfo& f : info->fields) {
          // Numbers, flags and other plain fields keep their values, so whatever gets reported
          // comes from an empty reference.
          if (f.type != engine::FieldType::ObjectRef && f.type != engine::FieldType::ComponentRef) continue;
          std::string error;
          ASSERT_TRUE(f.set(*c, engine::Value(), error)) << error;
          ++emptied;
        }
      }
    // Guards against a walk that matched no field, which would leave the rest of the test with
    // nothing to check.
    ASSERT_GT(emptied, 0);
    std::vector<std::string> lines;
    // Added after the emptying, so only lines from here on count. Each view is copied into a
    // string that outlives the call, and the receiver must be removed before `lines` goes out of
    // scope.
    int id = engine::addLogReceiver([&](std::string_view l) { lines.emplace_back(l); });
    s.seconds(1);
    // The second half runs with the box gone, so the steps taken after a release meet the empty
    // fields as well.
    if (box) s.place("Box", {-20, 0, 0});
    s.seconds(1);
    engine::removeLogReceiver(id);
    EXPECT_FALSE(lines.empty());
    // adjacent_find compares neighbours only, so equal lines must be brought together first: A, B,
    // A becomes A, A, B and the repeat is found.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(std::adjacent_find(lines.begin(), lines.end()), lines.end()) << "a line said twice";
  }
}

}  // namespace
