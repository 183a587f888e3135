// Chains: every chain of a level lengthens or shortens by fixed steps per frame while the head is off
// the stops, the links scroll with the game time, and the first chain at its limit stops them all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/render/Renderers.hpp"
#include "mechanisms/xich.hpp"
#include "tests/mechanisms/MechScene.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// ---- bad scenes --------------------------------------------------------------------------------

struct Broken {
  const char* what;
  const char* from;  // text of chain.json
  const char* to;
  const char* message;
};

const Broken kBroken[] = {
    {"chain without its image", R"({"class": "SpriteRenderer", "size": [0.32, 2], "tiled": true},)", "",
     "chain.json: object 'Chain', field 'xich.sr': the chain needs a SpriteRenderer on its own object"},
    {"chain without its capsule", R"({"class": "CapsuleCollider2D", "size": [0.32, 3.4]},)", "",
     "chain.json: object 'Chain', field 'xich.col': the chain needs a CapsuleCollider2D on its own object"},
    {"image drawn at its sprite's own size", R"("size": [0.32, 2])", R"("size": [0, 0])",
     "chain.json: object 'Chain', field 'xich.sr': the image needs an explicit size"},
    {"image above its limit", R"("size": [0.32, 2])", R"("size": [0.32, 5.5])",
     "chain.json: object 'Chain', field 'xich.sr': the image needs an explicit size"},
    {"image below its limit", R"("size": [0.32, 2])", R"("size": [0.32, 0.3])",
     "chain.json: object 'Chain', field 'xich.sr': the image needs an explicit size"},
    {"collider above its limit", R"("size": [0.32, 3.4])", R"("size": [0.32, 8.5])",
     "chain.json: object 'Chain', field 'xich.col': the capsule's height"},
    {"collider below its limit", R"("size": [0.32, 3.4])", R"("size": [0.32, 0.9])",
     "chain.json: object 'Chain', field 'xich.col': the capsule's height"},
    {"head without a body", R"({"class": "Rigidbody2D", "bodyType": 0, "gravityScale": 0},)", "",
     "chain.json: object 'Head', dauxich: the chain head needs a dynamic Rigidbody2D"},
    {"head on a kinematic body", R"("bodyType": 0, "gravityScale": 0)", R"("bodyType": 1)",
     "chain.json: object 'Head', dauxich: the chain head needs a dynamic Rigidbody2D"},
    {"chain and head as they are", "", "", ""},
};

class ChainCheck : public ::testing::TestWithParam<Broken> {};

void PrintTo(const Broken& b, std::ostream* os) {
  *os << b.what;
}

TEST_P(ChainCheck, NamesObjectAndField) {
  const Broken& b = GetParam();
  std::stringstream text;
  text << std::ifstream(mechFixtures() + "/chain.json").rdbuf();
  std::string s = text.str();
  if (*b.from) {
    size_t at = s.find(b.from);
    ASSERT_NE(at, std::string::npos) << "chain.json no longer holds " << b.from;
    s.replace(at, std::string(b.from).size(), b.to);
  }
  engine::setLogToStderr(false);
  game::registerAllClasses();
  engine::World w;
  engine::installPhysics(w);
  engine::SceneLoader loader(mechFixtures());
  std::vector<std::string> problems;
  w.setBuildList({{"case", "chain.json"}});
  w.setSceneBuilder([&](engine::World& world, const engine::SceneEntry&) {
    return loader.loadText(world, s, "chain.json", problems);
  });
  bool loaded = w.loadNow(0);
  engine::setLogToStderr(true);
  if (!*b.message) {
    EXPECT_TRUE(loaded) << (problems.empty() ? "" : problems.front());
    return;
  }
  EXPECT_FALSE(loaded);
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].rfind(b.message, 0), 0u) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainCheck, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& i) {
                           return "case" + std::to_string(i.index);
                         });

// ---- steps in process ----------------------------------------------------------------------------

struct ChainScene : MechScene {
  ChainScene() : MechScene("chain.json") {}
  ~ChainScene() { xich::len = false; }
  engine::SpriteRenderer& image() { return get<engine::SpriteRenderer>("Chain"); }
  engine::CapsuleCollider2D& capsule() { return get<engine::CapsuleCollider2D>("Chain"); }
  void setChain(bool shortens, float h, float c) {
    get<xich>("Chain").xichlen = shortens;
    image().size = {0.32f, h};
    capsule().setSize({0.32f, c});
  }
};

TEST(ChainSteps, LevelStartClearsTheFlagLeftByTheLastLevel) {
  xich::len = true;
  ChainScene s;
  s.frames(3);
  EXPECT_FALSE(xich::len);
  EXPECT_FLOAT_EQ(s.image().size.y, 2);
  EXPECT_FLOAT_EQ(s.capsule().size().y, 3.4f);
}

// The collider steps twice as fast as the image: unguarded, a shortening chain from (5, 8.2) turned
// its capsule inside out (-1.09 at the stop) and a lengthening one from (0.35, 1) overshot to 10.29
// before snapping back. Each collider waits at its own limit; the image and the stop are unchanged.
struct FarEnd {
  const char* what;
  bool shortens;
  float h, c;        // start
  float endH, endC;  // at the stop
  float cLimit;      // the collider never passes it
};

TEST(ChainSteps, ColliderWaitsAtItsLimitWhileTheImageGoesOnToTheStop) {
  for (const FarEnd& k : {FarEnd{"shortening", true, 5, 8.2f, 0.35f, 1, 1},
                          FarEnd{"lengthening", false, 0.35f, 1, 5, 8.2f, 8.2f}}) {
    SCOPED_TRACE(k.what);
    ChainScene s;
    s.frames(1);
    s.setChain(k.shortens, k.h, k.c);
    xich::len = true;
    int moved = 0;
    while (xich::len && moved < 2000) {
      s.frames(1);
      ++moved;
      float c = s.capsule().size().y;
      ASSERT_TRUE(k.shortens ? c >= k.cLimit : c <= k.cLimit) << "frame " << moved << ": " << c;
      if (moved == 720) {
        EXPECT_NEAR(c, k.cLimit, 1e-3f) << "the collider is at its limit by now";
      }
    }
    EXPECT_NEAR(moved, 930, 1);  // (5 - 0.35) / 0.005 frames, as before
    EXPECT_FLOAT_EQ(s.image().size.y, k.endH);
    EXPECT_FLOAT_EQ(s.capsule().size().y, k.endC);
    EXPECT_FLOAT_EQ(s.image().size.x, 0.32f);
  }
}

TEST(ChainSteps, StepsAreCountedInFramesAndGoOnWhileTimeStandsStill) {
  ChainScene s;
  s.frames(1);
  xich::len = true;
  s.frames(60);
  EXPECT_NEAR(s.image().size.y, 2.3f, 1e-4f);  // 0.3 units a second at 60 frames a second
  EXPECT_NEAR(s.capsule().size().y, 4.0f, 1e-4f);
  engine::Vec2 offset = s.image().material.textureOffset;
  EXPECT_NEAR(offset.y, 61.0 / 60 * 0.5, 1e-4);
  engine::Time::setTimeScale(0);
  s.frames(30);
  engine::Time::setTimeScale(1);
  EXPECT_NEAR(s.image().size.y, 2.45f, 1e-4f);
  EXPECT_EQ(s.image().material.textureOffset.y, offset.y) << "the links stand still with the game time";
}

// ---- runs of fixture maps through the game -------------------------------------------------------

// Plays tests/fixtures/mech/<fixture> headless at 1/60 s frames with the input script.
Json run(const std::string& fixture, int frames, const std::string& script) {
  fs::path dir = fs::temp_directory_path() / ("chainrun_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path dump = dir / "dump.json", input = dir / "input.txt";
  std::ofstream(input) << script;
  std::ostringstream cmd;
  cmd << "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" << KF_GAME_BINARY << "' --headless --scene '"
      << KF_SOURCE_DIR << "/tests/fixtures/mech/" << fixture << "' --frames " << frames
      << " --dt 0.016666667 --prefs '" << (dir / "prefs.txt").string() << "' --dump '" << dump.string()
      << "' --input '" << input.string() << "' > '" << (dir / "out.txt").string() << "' 2>&1";
  int status = std::system(cmd.str().c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd.str();
  std::ifstream in(dump);
  Json d = in ? Json::parse(in, nullptr, false) : Json();
  fs::remove_all(dir);
  return d;
}

struct Chain {
  double h = 0, c = 0, offset = 0;
};

struct Seen {
  Json dump;
  Chain chain(const std::string& name) const {
    for (auto& o : dump["objects"])
      if (o["path"] == "Objects/" + name) {
        const Json& b = o["behaviours"];
        return {b["SpriteRenderer"]["size"][1].get<double>(), b["CapsuleCollider2D"]["size"][1].get<double>(),
                b["SpriteRenderer"]["material"]["textureOffset"][1].get<double>()};
      }
    ADD_FAILURE() << "no chain " << name;
    return {};
  }
  bool moving() const { return dump["statics"]["xich"]["len"].get<bool>(); }
  double timeScale() const { return dump["timeScale"].get<double>(); }
};

Seen play(const std::string& fixture, int frames, const std::string& script) {
  Seen s{run(fixture, frames, script)};
  EXPECT_TRUE(s.dump.is_object()) << fixture;
  return s;
}

constexpr double kStep = 0.005;      // image, per frame
constexpr double kScroll = 0.5;      // the chain prefab's scrollSpeed
constexpr double kFrame = 1.0 / 60;  // --dt

// The ice character is the head (chains.sketch): it starts on PadA, PadB is three cells on.
const char* kOffA = "10 key-down Right\n40 key-up Right\n";    // off PadA, onto the floor
const char* kOntoB = "10 key-down Right\n125 key-up Right\n";  // off PadA and onto PadB
const char* kBackOffB =
    "10 key-down Right\n125 key-up Right\n"  // then off PadB again
    "200 key-down Left\n230 key-up Left\n";

TEST(ChainRuns, HeadOnAStopStopsEveryChainWhereItIs) {
  Seen a = play("chains.tmj", 200, kOntoB), b = play("chains.tmj", 260, kOntoB);
  EXPECT_FALSE(a.moving());
  Chain lg = a.chain("Long"), sh = a.chain("Short");
  double k = (lg.h - 2) / kStep;
  EXPECT_GT(k, 60);  // moved while the head walked between the stops
  EXPECT_NEAR((3 - sh.h) / kStep, k, 1e-2) << "both chains moved in the same frames";
  EXPECT_NEAR(lg.c, 3.4 + 2 * kStep * k, 1e-3);
  EXPECT_NEAR(sh.c, 5 - 2 * kStep * k, 1e-3);
  Chain later = b.chain("Long");
  EXPECT_EQ(later.h, lg.h);
  EXPECT_EQ(later.c, lg.c);
  EXPECT_EQ(later.offset, lg.offset) << "the links stop with the chains";
}

TEST(ChainRuns, MovingAgainTheLinksJumpToTheCurrentTime) {
  Seen stopped = play("chains.tmj", 200, kOntoB), again = play("chains.tmj", 260, kBackOffB);
  EXPECT_TRUE(again.moving());
  EXPECT_LT(stopped.chain("Long").offset, 130 * kFrame * kScroll);
  EXPECT_NEAR(again.chain("Long").offset, 260 * kFrame * kScroll, 1e-4);
  EXPECT_NEAR(again.chain("Short").offset, 260 * kFrame * kScroll, 1e-4);
  EXPECT_GT(again.chain("Long").h, stopped.chain("Long").h);
}

TEST(ChainRuns, WhilePausedChainsMoveAndTheLinksStandStill) {
  const std::string script = std::string(kOffA) + "60 key-down Escape\n61 key-up Escape\n";
  Seen a = play("chains.tmj", 100, script), b = play("chains.tmj", 160, script);
  ASSERT_EQ(a.timeScale(), 0);
  ASSERT_EQ(b.timeScale(), 0);
  EXPECT_TRUE(b.moving());
  EXPECT_NEAR(b.chain("Long").h - a.chain("Long").h, 60 * kStep, 1e-3);
  EXPECT_NEAR(a.chain("Short").h - b.chain("Short").h, 60 * kStep, 1e-3);
  EXPECT_EQ(b.chain("Long").offset, a.chain("Long").offset);
}

TEST(ChainRuns, FirstChainAtItsLimitStopsBothAndStopsThemAgainAtOnce) {
  // Long lengthens from 4.8: 40 frames to its limit.
  Seen s = play("chains_limit.tmj", 150, kOffA);
  EXPECT_FALSE(s.moving());
  Chain lg = s.chain("Long"), sh = s.chain("Short");
  EXPECT_FLOAT_EQ(lg.h, 5);
  EXPECT_FLOAT_EQ(lg.c, 8.2);
  double k = (3 - sh.h) / kStep;
  EXPECT_NEAR(k, 39.5, 0.51) << "Short moved as long as Long did (less the last frame when it runs after)";
  EXPECT_NEAR(sh.c, 5 - 2 * kStep * k, 1e-3);
  // Onto PadB and off it again: Long, at its limit, stops every chain in its first moving frame.
  Seen again =
      play("chains_limit.tmj", 400,
           std::string(kOffA) + "150 key-down Right\n250 key-up Right\n300 key-down Left\n320 key-up Left\n");
  EXPECT_FALSE(again.moving());
  EXPECT_FLOAT_EQ(again.chain("Long").h, 5);
  EXPECT_NEAR(again.chain("Short").h, sh.h, kStep + 1e-4) << "at most one step";
}

TEST(ChainRuns, FarEndsKeepTheirCollidersInsideTheLimits) {
  // Long lengthens from (0.35, 1), Short shortens from (5, 8.2); both images reach their stops in
  // the same frame, 930 frames after the head left PadA.
  Seen mid = play("chains_far.tmj", 800, kOffA), end = play("chains_far.tmj", 1100, kOffA);
  EXPECT_TRUE(mid.moving());
  EXPECT_FLOAT_EQ(mid.chain("Short").c, 1);
  EXPECT_FLOAT_EQ(mid.chain("Long").c, 8.2);
  EXPECT_NEAR(mid.chain("Short").h + mid.chain("Long").h, 5.35, 1e-3);
  EXPECT_FALSE(end.moving());
  // Whichever image reaches its stop first (rounding decides) stops the other a step short at most.
  Chain sh = end.chain("Short"), lg = end.chain("Long");
  EXPECT_TRUE(float(sh.h) == 0.35f || float(lg.h) == 5.f) << sh.h << " " << lg.h;
  EXPECT_NEAR(sh.h, 0.35, kStep + 1e-4);
  EXPECT_NEAR(lg.h, 5, kStep + 1e-4);
  EXPECT_FLOAT_EQ(sh.c, 1);
  EXPECT_FLOAT_EQ(end.chain("Long").c, 8.2);
}

}  // namespace
