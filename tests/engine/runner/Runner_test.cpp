/*
 * Runs the game through its command line and checks what a run leaves behind: exit code, error
 * text, JSON dump, hash lines, log file and prefs. Most tests write scripts and settings into a
 * folder of their own, call the runner in process with small scenes built in code and a simulated
 * host, then read the dump back. A probe object in those scenes turns host answers, keys and UI
 * events into log lines stamped with a frame number, and the dump carries that log, so timing is
 * checked by comparing strings. Later tests start the built executable through a shell instead.
 */
#include "engine/runner/Runner.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/GameRegistry.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PrefsStore.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/host/JavaBridge.hpp"
#include "engine/ui/Ui.hpp"
#include "host/HostContract.hpp"

using namespace engine;
namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Stands in for the ad manager: asks the host what a level start asks, requests a video, and
// reports the host's answers and the keys it sees in the log, with the frame they arrived in.
class HostProbe : public Behaviour {
 public:
  // Counts the lines say() has logged. It is a registered field, so the dump shows it, and the
  // first test expects it to equal the number of probe lines.
  int seen = 0;
  // Logs the answers before asking for the video, so this line comes first in the probe's log. The
  // host calls are recorded in the order made here, and the first test compares that list. ggtype
  // begins at -1, a value no test expects, so an unanswered call would show.
  void start() override {
    int ggtype = -1;
    JavaBridge::callActivityInt("getGGtype", ggtype);
    say("ggtype " + std::to_string(ggtype) + ", stored " +
        std::to_string(World::current().prefs().getInt("runs", 0)));
    JavaBridge::callStatic("com.game.common.HostMainActivity", "showVideo");
    JavaBridge::callStatic("com.game.common.HostMainActivity", "androidToast", {std::string("watch")});
  }
  void update() override {
    // The number comes from the world's generator, so the line depends on --seed; the seed test
    // rests on that.
    if (Input::getKeyDown(Key::Space))
      say("space, random " + std::to_string(World::current().random() % 1000));
    // Ends the run before --frames is used up: Escape on frame 3 of 100 leaves a dump that reads
    // frame 3.
    if (Input::getKeyDown(Key::Escape)) World::current().quit();
  }
  void onVideoShow() { say("show"); }
  void onVideoComplete() { say("complete"); }
  void note(const std::string& t) { say("note " + t); }
  void say(const std::string& what) {
    ++seen;
    // The frame count is read when the call arrives. A host message delivered ahead of frame 4 is
    // therefore stamped @3, the same as a key that update() sees in frame 3.
    log("probe: " + what + " @" + std::to_string(Time::frameCount()));
  }
  // Registers the names by which the dump, the script line "host note ..." and the button's
  // bindings reach this class. Those users hold plain strings, so a rename here that misses them
  // still compiles and only shows when a test runs.
  static ClassInfo describe() {
    return ClassBuilder<HostProbe>("HostProbe")
        .field("seen", &HostProbe::seen)
        .op("onVideoShow", &HostProbe::onVideoShow)
        .op("onVideoComplete", &HostProbe::onVideoComplete)
        .op("note", &HostProbe::note)
        .build();
  }
};

// A 100 x 100 button in the middle of the screen whose pointer events and clicks note themselves
// on the probe.
void addButton(World& w, GameObject& probe) {
  GameObject& canvas = w.createObject("Canvas");
  canvas.setLayer(GameObject::kUiLayer);
  canvas.addComponent<Canvas>();
  canvas.addComponent<RectTransform>();
  // As a child of Canvas it gets the path Canvas/Pause, which the pointer scripts name.
  GameObject& b = w.createObject("Pause", &canvas);
  b.setLayer(GameObject::kUiLayer);
  b.addComponent<RectTransform>();
  b.addComponent<Image>();
  // Captures by reference, so it must not outlive addButton; it is only used to fill the three
  // event lists below.
  auto note = [&](const char* what) { return Binding{&probe, "HostProbe", "note", Value(what)}; };
  b.addComponent<Button>().onClick = {note("click")};
  // A full click leaves three notes: down and up from this trigger, click from the button.
  auto& t = b.addComponent<EventTrigger>();
  t.onPointerDown = {note("down")};
  t.onPointerUp = {note("up")};
}

// Code-built scenes: "Empty", "Probe" (the ad manager object and a button) and "1", a probe named
// like a level.
void probeScenes(World& w) {
  // The order sets the build indices: Empty is 0, Probe is 1 and the scene named "1" is 2. Since
  // "1" does not sit at index 1, a test can tell a lookup by name from a lookup by index.
  w.setBuildList({{"Empty", ""}, {"Probe", ""}, {"1", ""}});
  // Probe and "1" get the same objects. The probe is created before the canvas, and the first test
  // counts on finding it first in the dump's object list. Returning true reports the scene as
  // built, also for Empty, which creates nothing.
  w.setSceneBuilder([](World& world, const SceneEntry& e) {
    if (e.name == "Empty") return true;
    GameObject& probe = world.createObject("ADManager");
    probe.addComponent<HostProbe>();
    addButton(world, probe);
    return true;
  });
}

// Gives each test its own folder, the registered classes and helpers that go from command line to
// parsed dump.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::registerAllClasses();
    // The registry is one instance for the whole process, so when several tests run in it the
    // probe is already registered from the second one on.
    if (!Registry::instance().find("HostProbe")) Registry::instance().add(HostProbe::describe());
    // The process id keeps test processes running side by side apart, and the test name keeps the
    // tests of one process apart.
    dir = fs::temp_directory_path() / ("runner_test_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier process with the same id may have left; an old prefs file would
    // change what the probe reads at start.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setLogToStderr(false);
  }
  void TearDown() override {
    setLogToStderr(true);
    fs::remove_all(dir);
  }
  // Returns a path in the test's folder and writes the file only when text is given. So
  // file("d.json") merely names an output, and asking for the same name again leaves an existing
  // file as it is. The temporary stream closes at the end of its statement, so the text is written
  // out before the path is used.
  std::string file(const std::string& name, const std::string& text = {}) {
    std::string p = (dir / name).string();
    if (!text.empty()) std::ofstream(p) << text;
    return p;
  }
  // Parses the arguments and runs the game in this process. A command line that does not parse
  // gives -1 and its message is dropped; errors found by runGame itself end up in the errors
  // member.
  int run(std::vector<std::string> args) {
    RunOptions o;
    std::string error;
    if (!parseCommandLine(args, o, error)) return -1;
    // Drops the text of the previous run, since several tests run more than once and compare the
    // whole text.
    errors.str("");
    return runGame(o, errors,
                   RunHooks{.prepareWorld = probeScenes, .host = hostcontract::simulatedHostNames()});
  }
  // Parses the whole file. Absent or malformed JSON throws, which fails the test at once instead
  // of comparing against an empty document.
  Json dump(const std::string& path) {
    std::ifstream in(path);
    return Json::parse(in);
  }
  // The probe's own log lines, in order.
  static std::vector<std::string> probeLines(const Json& d) {
    std::vector<std::string> out;
    // Keeps lines that begin with "probe: " and cuts off those 7 characters, so "probe: show @1"
    // becomes "show @1". The strings are copies and do not depend on the dump afterwards.
    for (auto& l : d["log"])
      if (l.get<std::string>().rfind("probe: ", 0) == 0) out.push_back(l.get<std::string>().substr(7));
    return out;
  }
  fs::path dir;
  // Error text of the latest runGame call, printed by the assertions when a run ends with the
  // wrong code.
  std::ostringstream errors;
};

}  // namespace

// One run through every kind of input file: script, host settings and prefs. With 0.125 s a frame,
// the video delay of 0.5 s spans four frames, so a video requested in frame 1 completes ahead of
// frame 5 and is stamped @4.
TEST_F(RunnerTest, HeadlessRunDrivenByAScriptEndsInADump) {
  // Each line starts with the frame it belongs to. The last one names an object that does not
  // exist: it must be logged with its line number and skipped, without ending the run.
  std::string script = file("walk.txt",
                            "2 pref runs 1\n"
                            "3 key-down Space\n"
                            "4 key-up Space\n"
                            "4 host note hello there\n"
                            "5 press Nowhere/At/All\n");
  std::string host = file("host.txt", "ggtype=2\nvideoDelay=0.5\n");
  std::string d = file("run.json");
  ASSERT_EQ(run({"--headless", "--scene", "Probe", "--frames", "8", "--dt", "0.125", "--input", script,
                 "--host", host, "--prefs", file("prefs.txt"), "--dump", d}),
            kExitOk)
      << errors.str();
  Json j = dump(d);
  EXPECT_EQ(j["scene"], (Json{{"index", 1}, {"name", "Probe"}}));
  EXPECT_EQ(j["frame"], 8);
  EXPECT_EQ(j["timeScale"], 1.0);
  // Start-up in frame 1; the video shows before frame 2 and, 0.5 s of real time later, completes.
  // Messages arrive before their frame runs, so the frame count still reads the frame before.
  std::vector<std::string> lines = probeLines(j);
  ASSERT_EQ(lines.size(), 5u) << j["log"].dump(1);
  EXPECT_EQ(lines[0], "ggtype 2, stored 0 @1");
  EXPECT_EQ(lines[1], "show @1");
  // The random number itself is not pinned down; only the text before it and the three characters
  // " @3" after it are compared.
  EXPECT_EQ(lines[2].rfind("space, random ", 0), 0u);
  EXPECT_EQ(lines[2].substr(lines[2].size() - 3), " @3");
  EXPECT_EQ(lines[3], "note hello there @3");
  EXPECT_EQ(lines[4], "complete @4");
  // The call made through callActivityInt is recorded with an empty class name, the two static
  // calls with the class they were given.
  EXPECT_EQ(j["hostCalls"], Json::parse(R"([
    {"class": "", "method": "getGGtype", "args": []},
    {"class": "com.game.common.HostMainActivity", "method": "showVideo", "args": []},
    {"class": "com.game.common.HostMainActivity", "method": "androidToast", "args": ["watch"]}])"));
  // The probe logged "stored 0" although runs is 1 here: start() read it in frame 1, and the
  // script sets it in frame 2.
  EXPECT_EQ(j["prefs"], (Json{{"runs", 1}, {"鰀黮", 1}}));
  // Both lines may stand anywhere in the log, so the loop looks for each without checking its
  // place among the others.
  bool toast = false, skipped = false;
  for (auto& l : j["log"]) {
    toast |= l == "toast: watch";
    skipped |= l.get<std::string>().rfind(script + ":5: no scene object at path 'Nowhere/At/All'", 0) == 0;
  }
  EXPECT_TRUE(toast);
  EXPECT_TRUE(skipped);
  ASSERT_EQ(j["objects"].size(), 3u);  // the probe, the canvas and its button
  const Json& o = j["objects"][0];
  EXPECT_EQ(o["path"], "ADManager");
  EXPECT_EQ(o["active"], true);
  EXPECT_EQ(o["activeInHierarchy"], true);
  EXPECT_EQ(o["tag"], "Untagged");
  EXPECT_EQ(o["position"], Json::parse("[0, 0, 0]"));
  // Equals the five probe lines checked above, which shows that registered fields are dumped with
  // their final values.
  EXPECT_EQ(o["behaviours"]["HostProbe"]["seen"], 5);
  EXPECT_TRUE(j["statics"].is_object());
}

TEST_F(RunnerTest, ScriptedPointerEventsReachTheUserInterface) {
  // Covers three ways to reach the button: press and release by object path in separate frames,
  // click by path in one frame, and raw pointer positions. The point (640, 360) falls on the
  // button, so frames 5 and 6 must give the same notes as frames 2 and 3.
  std::string script = file("ui.txt",
                            "2 press Canvas/Pause\n"
                            "3 release Canvas/Pause\n"
                            "4 click Canvas/Pause\n"
                            "5 pointer-down 640 360\n"
                            "6 pointer-up 640 360\n"
                            "7 pointer-down 10 10\n"
                            "8 pointer-up 10 10\n");
  std::string d = file("d.json");
  ASSERT_EQ(run({"--headless", "--scene", "Probe", "--frames", "9", "--input", script, "--prefs",
                 file("p.txt"), "--dump", d}),
            kExitOk)
      << errors.str();
  // Only the notes are compared; the probe's start and video lines are in the same log and would
  // get in the way.
  std::vector<std::string> notes;
  for (auto& l : probeLines(dump(d)))
    if (l.rfind("note ", 0) == 0) notes.push_back(l);
  // UI events reach elements inside their frame; a click is a whole down-up-click; the pointer at
  // (10, 10) misses the button.
  EXPECT_EQ(notes, (std::vector<std::string>{"note down @2", "note up @3", "note click @3", "note down @4",
                                             "note up @4", "note click @4", "note down @5", "note up @6",
                                             "note click @6"}));
}

// The probe draws its number in frame 3, so equal lines mean that the generator was seeded alike
// and drawn from equally often up to then.
TEST_F(RunnerTest, SameSeedSameRunOtherSeedOtherRun) {
  std::string script = file("s.txt", "3 key-down Space\n");
  auto randomLine = [&](const char* seed) {
    std::string d = file(std::string("d") + seed + ".json");
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and would not
    // compile in a lambda that returns a string.
    EXPECT_EQ(run({"--headless", "--scene", "1", "--frames", "4", "--seed", seed, "--input", script,
                   "--prefs", file("p.txt"), "--dump", d}),
              kExitOk);
    for (auto& l : probeLines(dump(d)))
      if (l.rfind("space", 0) == 0) return l;
    return std::string("none");
  };
  std::string a = randomLine("7");
  // Without this check two runs that both lacked the line would count as equal.
  EXPECT_NE(a, "none");
  EXPECT_EQ(randomLine("7"), a);
  EXPECT_NE(randomLine("8"), a);
}

// State hashes every 60 frames and at the end: equal runs agree line for line, and a run that
// plays differently from frame 100 on parts from the recorded one in frame 120, not before.
TEST_F(RunnerTest, HashesMarkTheFrameWherePlayParts) {
  // Runs once and returns the lines of the hash file. All runs share h.txt, so the line counts
  // below also show that each run replaces the file instead of adding to it.
  auto hashes = [&](const std::string& script, const char* frames) {
    std::string h = file("h.txt");
    EXPECT_EQ(run({"--headless", "--scene", "Probe", "--frames", frames, "--input", script, "--prefs",
                   file("p.txt"), "--hashes", h}),
              kExitOk)
        << errors.str();
    std::vector<std::string> lines;
    std::ifstream in(h);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  };
  // The prefs file is carried over from run to run. Both scripts set runs to 1 in frame 1, so the
  // stored value is the same by the first hash at frame 60, whether or not an earlier run had
  // saved it.
  std::string quiet = file("quiet.txt", "1 pref runs 1\n");
  std::vector<std::string> a = hashes(quiet, "130");
  // 130 frames give hashes at 60 and 120 and one more for the last frame.
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].rfind("# hash 60 ", 0), 0u) << a[0];
  EXPECT_EQ(a[1].rfind("# hash 120 ", 0), 0u) << a[1];
  EXPECT_EQ(a[2].rfind("# hash 130 ", 0), 0u) << a[2];
  // The prefix is followed by exactly 16 characters of hash.
  EXPECT_EQ(a[0].size(), std::string("# hash 60 ").size() + 16);
  EXPECT_EQ(hashes(quiet, "130"), a);
  // The key in frame 100 makes the probe log a line, raise seen and draw a random number. That
  // lies between the hashes at 60 and 120, so the first still agrees and the second must differ.
  std::vector<std::string> b = hashes(file("space.txt", "1 pref runs 1\n100 key-down Space\n"), "130");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0], a[0]);
  EXPECT_NE(b[1], a[1]);
  // A run of a whole number of intervals writes its last frame once.
  EXPECT_EQ(hashes(quiet, "120"), (std::vector<std::string>{a[0], a[1]}));
}

TEST_F(RunnerTest, SceneNamesWinOverBuildIndices) {
  struct Case {
    const char* arg;
    int index;
  };
  // "1" is both a scene name and a valid index; the name wins, which gives index 2. "0" and "2"
  // match no name and are read as indices.
  for (Case c : {Case{"1", 2}, Case{"Probe", 1}, Case{"0", 0}, Case{"2", 2}}) {
    std::string d = file("d.json");
    ASSERT_EQ(run({"--headless", "--scene", c.arg, "--frames", "1", "--prefs", file("p.txt"), "--dump", d}),
              kExitOk);
    EXPECT_EQ(dump(d)["scene"]["index"], c.index) << c.arg;
  }
}

TEST_F(RunnerTest, SceneAndMapFilesRunByPathAndDumpRotationsSlidersAndReferences) {
  // A fixture runs by its path after the build list's scenes; its dump shows world rotations
  // (wrapped), a UI slider's range and value, and references as the paths of what they name.
  const std::string root = std::string(KF_SOURCE_DIR) + "/tests/fixtures/runner/";
  // Returns a copy of the object's entry. If the path is absent it records a failure and returns a
  // null value, so the checks that follow can still run and fail on their own.
  auto at = [](const Json& d, const std::string& path) {
    for (auto& o : d["objects"])
      if (o["path"] == path) return o;
    ADD_FAILURE() << "no object " << path;
    return Json();
  };
  std::string d = file("d.json");
  ASSERT_EQ(run({"--headless", "--scene", root + "joints.json", "--frames", "2", "--prefs", file("p.txt"),
                 "--dump", d}),
            kExitOk)
      << errors.str();
  Json scene = dump(d);
  // The build list takes indices 0 to 2, so a scene given by path gets 3, with the path as its
  // name.
  EXPECT_EQ(scene["scene"], (Json{{"index", 3}, {"name", root + "joints.json"}}));
  Json knob = at(scene, "Rail/Knob");
  EXPECT_EQ(knob["rotation"], 45.0);
  EXPECT_EQ(knob["behaviours"]["SliderJoint2D"]["connectedBody"], "Base");
  EXPECT_EQ(at(scene, "Bar")["slider"], (Json{{"min", 0.0}, {"max", 4.0}, {"value", 2.5}}));
  // The "slider" key belongs to UI sliders; an object without one does not get it.
  EXPECT_FALSE(at(scene, "Rail").contains("slider"));

  // A map: Tiled's clockwise 30 degrees is -30; string and object properties reach the joint.
  ASSERT_EQ(run({"--headless", "--scene", root + "joints.tmj", "--frames", "2", "--prefs", file("p.txt"),
                 "--dump", d}),
            kExitOk)
      << errors.str();
  Json map = dump(d);
  Json lever = at(map, "Mechanisms/Lever");
  EXPECT_EQ(lever["rotation"], -30.0);
  EXPECT_EQ(lever["behaviours"]["HingeJoint2D"]["connectedBody"], "Mechanisms/Base");
  EXPECT_EQ(lever["behaviours"]["HingeJoint2D"]["anchor"], (Json{0.0, -0.5}));
  EXPECT_EQ(lever["behaviours"]["BoxCollider2D"]["size"], (Json{0.2, 1.0}));

  // --check with a file checks that file alone.
  std::string bad =
      file("bad.json", R"({"objects": [{"name": "A", "components": [{"class": "HingeJoint2D"}]}]})");
  // The text is compared in full, so a problem reported from another scene would change the count
  // and fail the test.
  EXPECT_EQ(run({"--check", "--scene", bad}), kExitFailed);
  EXPECT_EQ(errors.str(), bad +
                              ": object 'A', HingeJoint2D: needs a Rigidbody2D on its object\n"
                              "1 problem(s) found in the scenes\n");
  EXPECT_EQ(run({"--check", "--scene", root + "joints.tmj"}), kExitOk) << errors.str();
}

TEST_F(RunnerTest, TheGameQuittingEndsTheRunAndPrefsSurviveIt) {
  std::string prefs = file("prefs.txt");
  std::string script = file("quit.txt", "1 pref runs 1\n3 key-down Escape\n");
  std::string d = file("d.json");
  ASSERT_EQ(run({"--headless", "--scene", "Probe", "--frames", "100", "--input", script, "--prefs", prefs,
                 "--dump", d}),
            kExitOk)
      << errors.str();
  // Quitting early is a normal end: the code is kExitOk and the dump is still written, with the
  // frame where the run stopped.
  EXPECT_EQ(dump(d)["frame"], 3);
  // Written on quit: a new store reads it back, and so does the next run.
  PrefsStore store;
  store.open(prefs);
  EXPECT_EQ(store.getInt("runs", 0), 1);
  ASSERT_EQ(run({"--headless", "--scene", "Probe", "--frames", "2", "--prefs", prefs, "--dump", d}), kExitOk);
  // No script this time, so the 1 can only come from the saved prefs. Without --host the probe
  // reads a ggtype of 0.
  EXPECT_EQ(probeLines(dump(d)).at(0), "ggtype 0, stored 1 @1");
}

TEST_F(RunnerTest, TheLogFileHoldsTheRunsLines) {
  std::string logFile = file("run.log");
  ASSERT_EQ(
      run({"--headless", "--scene", "Probe", "--frames", "2", "--prefs", file("p.txt"), "--log", logFile}),
      kExitOk);
  std::ifstream in(logFile);
  std::string first;
  std::getline(in, first);
  // The first line must be the probe's own, with no heading or time stamp in front of it.
  EXPECT_EQ(first, "probe: ggtype 0, stored 0 @1");
}

// Starts from arguments that are valid by themselves and breaks one thing per case. Each case must
// end with kExitBadInput, begin its error text with the expected message and leave no dump, log or
// prefs behind.
TEST_F(RunnerTest, BadInputIsRefusedBeforeAnythingIsWritten) {
  std::string good = file("good.txt", "1 key-down Left\n");
  std::string bad = file("bad.txt", "1 key-down Left\n2 key-down Sideways\n");
  std::string badHost = file("bad-host.txt", "video=sometimes\n");
  // A regular file used as a parent folder below, so that the prefs path can never be created.
  std::string blocker = file("blocker", "a file, not a folder");
  std::string pipe = file("pipe"), link = file("link"), prefsDir = file("prefs-folder");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // A second name for the script. The --screenshot case uses it to show that files are compared by
  // what a path leads to, not by its spelling; the "/./" case does the same for plain paths.
  fs::create_symlink(good, link);
  fs::create_directories(prefsDir);
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // The arguments are added after the valid ones, and the expected text is only a beginning, so a
  // message may go on with details.
  const Case cases[] = {
      {{"--input", bad}, bad + ":2: unknown key 'Sideways'"},
      {{"--input", file("missing.txt")}, file("missing.txt") + ": cannot read"},
      {{"--host", badHost}, badHost + ":1: setting 'video'"},
      {{"--scene", "Nowhere"},
       "--scene Nowhere: no such scene in the build list (0 \"Empty\", 1 \"Probe\", 2 \"1\")"},
      {{"--scene", "3"}, "--scene 3: no such scene"},
      {{"--scene", file("none.tmj")}, "--scene " + file("none.tmj") + ": no such scene or map file"},
      {{"--dump", (dir / "no-folder" / "d.json").string()},
       "--dump " + (dir / "no-folder" / "d.json").string()},
      {{"--log", dir.string()}, "--log " + dir.string() + ": is a folder"},
      {{"--hashes", dir.string()}, "--hashes " + dir.string() + ": is a folder"},
      {{"--prefs", blocker + "/prefs.txt"}, "--prefs " + blocker + "/prefs.txt"},
      // Only regular files are read or written: a folder reads as empty, a pipe hangs the start,
      // a device would be replaced.
      {{"--input", dir.string()}, dir.string() + ": not a regular file"},
      {{"--host", dir.string()}, dir.string() + ": not a regular file"},
      {{"--input", pipe}, pipe + ": not a regular file"},
      {{"--dump", "/dev/null"}, "--dump /dev/null: not a regular file"},
      {{"--prefs", pipe}, "--prefs " + pipe + ": not a regular file"},
      {{"--prefs", prefsDir}, "--prefs " + prefsDir + ": not a regular file"},
      // Two options on one file: the second write would destroy the first file.
      {{"--log", file("p.txt")},
       "--prefs " + file("p.txt") + " and --log " + file("p.txt") + " name the same file"},
      {{"--dump", file("p.txt")}, "--prefs " + file("p.txt") + " and --dump " + file("p.txt")},
      {{"--dump", good}, "--dump " + good + " and --input " + good + " name the same file"},
      {{"--screenshot", link}, "--screenshot " + link + " and --input " + good},
      {{"--log", (dir / "." / "out.json").string()},
       "--log " + (dir / "." / "out.json").string() + " and --dump"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--frames",       "3",     "--input",       good,
                                     "--dump",     file("out.json"), "--log", file("out.log"), "--prefs",
                                     file("p.txt")};
    // Repeats an option already given, so these cases rely on the later value replacing the
    // earlier one.
    args.insert(args.end(), c.args.begin(), c.args.end());
    // run() returns -1 when parsing fails, so this code shows that the refusal came from runGame.
    EXPECT_EQ(run(args), kExitBadInput) << c.message;
    EXPECT_EQ(errors.str().rfind(c.message, 0), 0u) << "expected: " << c.message << "\ngot: " << errors.str();
    // No output may exist yet, so the checks have to come before the first write. It also means
    // that the next case finds the folder unchanged.
    EXPECT_FALSE(fs::exists(dir / "out.json")) << c.message;
    EXPECT_FALSE(fs::exists(dir / "out.log")) << c.message;
    EXPECT_FALSE(fs::exists(dir / "p.txt")) << c.message;
  }
}

// The executable itself: exit codes and messages as a shell sees them.
TEST_F(RunnerTest, TheGameExecutableExitsWithTwoOnBadInput) {
  std::string bad = file("bad.txt", "1 key-down Up\nsoon key-down Up\n");
  std::string out = file("out.txt");
  // Returns the program's exit code, or -1 if it did not exit by itself, for example when killed
  // by a signal. std::system gives a wait status, not the code, hence the macros. Both output
  // streams go to out.txt, which each call overwrites.
  auto shell = [&](const std::string& args) {
    int status = std::system((std::string(KF_GAME_BINARY) + " " + args + " >" + out + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // Reads the output of the latest shell() call, so it has to be called before the next one.
  auto said = [&] {
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  // The literal 2 instead of the constant pins the number that scripts around the game see.
  EXPECT_EQ(shell("--headless --frames 2 --prefs " + file("p.txt") + " --input " + bad), 2);
  EXPECT_EQ(said(), bad + ":2: expected a frame number first, got 'soon'\n");
  // This one fails while the command line is parsed, the case before while the script is read;
  // both give 2.
  EXPECT_EQ(shell("--headless --frames two"), 2);
  EXPECT_EQ(said().rfind("game: --frames: expected a whole number", 0), 0u);
  EXPECT_EQ(shell("--help"), 0);
  EXPECT_EQ(said().rfind("usage: game", 0), 0u);
  std::string d = file("d.json");
  // The build list starts at the first level while build index 0 (the splash) is still a gap.
  EXPECT_EQ(shell("--headless --scene 1 --frames 3 --prefs " + file("p.txt") + " --dump " + d), 0) << said();
  EXPECT_EQ(dump(d)["frame"], 3);
}

// A short soak: random play from a seed through the game's scenes ends cleanly, and the same seed
// plays the same way. The long soak is a separate command (docs/testing.md).
TEST_F(RunnerTest, TheMonkeyPlaysBrieflyAndRepeatsBySeed) {
  // Plays one run in a process of its own and returns its dump without the log, so that runs are
  // compared by their final state.
  auto soak = [&](const char* seed) {
    std::string out = file(std::string("monkey-") + seed + ".txt"), d = file("monkey.json");
    // The dummy SDL drivers let the run work without a display or a sound device.
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KF_GAME_BINARY +
                      " --headless --monkey " + seed + " --frames 4000 --prefs " + file("mp.txt") +
                      " --dump " + d + " >" + out + " 2>&1";
    // The run saves its prefs at the end. Left in place, they would give the second run with seed
    // 11 another start than the first.
    fs::remove(file("mp.txt"));
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    Json doc = dump(d);
    doc.erase("log");  // holds the seed line
    return doc;
  };
  Json a = soak("11");
  EXPECT_EQ(a["frame"], 4000);
  EXPECT_EQ(soak("11"), a);
  EXPECT_NE(soak("12"), a);
}

// A real window on a virtual X display: opens, runs its frames with real frame times and closes.
TEST_F(RunnerTest, TheWindowedGameRunsUnderAVirtualDisplay) {
  // Skips instead of failing where the tool for a virtual display is absent.
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  std::string d = file("d.json"), out = file("out.txt");
  // Unsets SDL_VIDEODRIVER, since a dummy driver inherited from the surroundings would open no
  // real window, and draws in software, so no graphics card is needed. With -a, xvfb-run picks a
  // free display number itself.
  std::string cmd =
      "env -u SDL_VIDEODRIVER SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "
      "xvfb-run -a -s '-screen 0 1280x720x24' " +
      std::string(KF_GAME_BINARY) + " --sample --frames 20 --prefs " + file("p.txt") + " --dump " + d + " >" +
      out + " 2>&1";
  int status = std::system(cmd.c_str());
  std::ifstream in(out);
  std::stringstream said;
  said << in.rdbuf();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said.str();
  // Frame times are real here and differ from run to run, so only the frame count and the scene
  // name are checked.
  EXPECT_EQ(dump(d)["frame"], 20);
  EXPECT_EQ(dump(d)["scene"]["name"], "sample");
}
