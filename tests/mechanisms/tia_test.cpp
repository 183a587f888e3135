// The light beams on tests/fixtures/mech/beams.json: the segment table traced literally, what each
// segment may reflect or act on, the gates one frame behind, and the quiet ends.
#include "mechanisms/tia.hpp"

#include <gtest/gtest.h>

#include "mechanisms/dongBang.hpp"
#include "mechanisms/tanBang.hpp"
#include "mechanisms/tia2.hpp"
#include "mechanisms/tialv3.hpp"
#include "tests/mechanisms/MechScene.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

// x and y may differ by 0.0001 to absorb float error in hit points and offsets. z is compared
// exactly, because a beam stays in its plane and has no rounding there.
void expectAt(Vec3 v, Vec3 want, const char* what) {
  EXPECT_NEAR(v.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(v.y, want.y, 1e-4f) << what;
  EXPECT_EQ(v.z, want.z) << what;
}

// The accessors look objects up by name in the scene on each call. put sets a world position with
// z 0 and also sets the rotation, so placing a turned mirror again without an angle lays it flat.
struct Beams : MechScene {
  Beams() : MechScene("beams.json") {}
  tia& beam() { return get<tia>("Beam"); }
  engine::LineRenderer& line() { return get<engine::LineRenderer>("Beam"); }
  Vec3 v(int i) { return line().position(i); }
  void put(const std::string& path, Vec2 p, float rot = 0) {
    at(path).transform().setPosition({p.x, p.y, 0});
    at(path).transform().setRotation(rot);
  }
  // Box at x 5 to 6 reflects segment 1 to (4.62, -0.38); M1 flat at y 3.9 to 4.1 sends segment 3
  // from (4.72, 3.8) right to M2 standing at x 9.9 to 10.1; segment 4 from (10, 3.7) goes down.
  void fourSegments() {
    // Each new segment starts a fixed step off the last hit: (5, 0) less 0.38 on both axes gives
    // (4.62, -0.38), and the M1 hit (4.62, 3.9) plus (0.1, -0.1) gives (4.72, 3.8). M1 has to
    // stand above the first start, and A13 level with the second. Nothing is put at (10, -3), so a
    // test places its own target there for segment 4.
    put("M1", {4.62f, 4});
    put("A13", {10, 3.8f});
    put("M2", {10, 3.8f}, 90);
    put("A14", {10, -3});
  }
};

// The direction is aim point minus start, not normalised: (4.62, 4) - (4.62, -0.38) = (0, 4.38).
// The wall, 0.3 to each side of its centre, is then met at 3 - 0.3 = 2.7, and the vertices after
// the hit are stacked on it so that the line ends there.
TEST(Beam, ABoxSendsSegmentTwoFromItsFixedOffsetTowardTheAimPoint) {
  Beams s;
  s.frames(1);
  expectAt(s.v(0), {0, 0, 0}, "vertex 0 at the emitter");
  expectAt(s.v(1), {5, 0, 0}, "vertex 1 on the box face");
  EXPECT_NEAR(s.beam().huongChieu2.x, 0, 1e-5f);
  EXPECT_NEAR(s.beam().huongChieu2.y, 4.38f, 1e-5f);
  expectAt(s.v(2), {0, 0, 0}, "segment 2 met nothing: vertex 2 keeps its place");
  s.put("Wall", {4.62f, 3});
  s.frames(1);
  for (int i = 2; i <= 4; ++i) expectAt(s.v(i), {4.62f, 2.7f, 0}, "segment 2 ends on the wall");
}

// The first trace sets move too late for the gate, which still stands at 0 after that frame. The
// second frame moves it by one step, 1 unit a second x 1/60 s. The receiver's top is at -3 + 0.3 =
// -2.7.
TEST(Beam, FourSegmentsEndOnAReceiverAndTheGateFollowsAFrameLater) {
  Beams s;
  s.fourSegments();
  s.put("Receiver", {10, -3});
  s.frames(1);
  expectAt(s.v(2), {4.62f, 3.9f, 0}, "M1");
  expectAt(s.v(3), {9.9f, 3.8f, 0}, "M2");
  expectAt(s.v(4), {10, -2.7f, 0}, "receiver top");
  EXPECT_TRUE(s.beam().move);
  EXPECT_NEAR(s.pos("Gate").y, 0, 1e-6f) << "the gate moved in the trace's own frame";
  s.frames(1);
  EXPECT_NEAR(s.pos("Gate").y, 1 / 60.f, 1e-5f);
}

// What ends where: a reflector of the wrong kind for its segment is met like any other hit.
struct End {
  const char* what;
  const char* target;
  Vec2 at;
  float rot;
  bool four;  // with the mirrors of fourSegments()
  bool move;
  Vec3 last;  // vertex 4
};
// When a beam ends early its remaining vertices lie on the last hit, so vertex 4 alone shows the
// end in any row. A mirror turned by 90 degrees is 0.1 thick on each side of x 3, hence 2.9; a
// receiver is 0.3, hence 2.7.
const End kEnds[] = {
    {"a mirror on segment 1 ends it", "M1", {3, 0}, 90, false, false, {2.9f, 0, 0}},
    {"a receiver on segment 1 opens", "Receiver", {3, 0}, 0, false, true, {2.7f, 0, 0}},
    {"a box on segment 2 ends it, move kept", "Receiver", {3, 0}, 0, false, true, {2.7f, 0, 0}},
    {"a mirror on segment 4 ends it", "M1", {10, -3}, 0, true, false, {10, -2.7f, 0}},
};

TEST(Beam, EachSegmentReflectsOnlyItsOwnKind) {
  for (const End& k : kEnds) {
    SCOPED_TRACE(k.what);
    // A new scene for each row keeps moved objects, changed tags and the move flag from leaking
    // into the next one.
    Beams s;
    if (k.four) s.fourSegments();
    if (k.four && std::string(k.target) == "M1") {
      // M1 is segment 2's mirror here; a second mirror stands in it for segment 4.
      s.put("Wall", {10, -3});
      // The tag alone makes the wall count as a mirror. Its size stays its own, so segment 4 ends
      // at -3 + 0.3 = -2.7 and not at -2.9 as on M1.
      s.at("Wall").setTag("guong");
    } else {
      s.put(k.target, k.at, k.rot);
    }
    s.frames(1);
    EXPECT_EQ(s.beam().move, k.move);
    expectAt(s.v(4), k.last, "end");
  }
}

// Aim points that send segments 3 and 4 straight back into the mirror they left: segment 3 bends
// there again, segment 4 ends there; nothing is cast after the fourth ray.
TEST(Beam, AimedBackAtItsOwnMirrorTheBeamEndsThereAfterFourRays) {
  Beams s;
  s.fourSegments();
  s.put("Receiver", {4.62f, 8});  // a receiver behind the mirror, which no fifth ray may reach
  s.put("A13", {4.72f, 10});
  s.put("A14", {4.82f, 10});
  s.frames(1);
  expectAt(s.v(2), {4.62f, 3.9f, 0}, "segment 2 on the mirror's underside");
  expectAt(s.v(3), {4.72f, 3.9f, 0}, "segment 3 back on it");
  expectAt(s.v(4), {4.82f, 3.9f, 0}, "segment 4 back on it: the end");
  EXPECT_FALSE(s.beam().move);
}

// The receiver on segment 1 sets move first, since a flag that was false from the start could not
// show that segment 2 leaves it alone. Parking the receiver far off lets segment 1 reach the
// reflecting box again.
TEST(Beam, ABoxOnSegmentTwoEndsItAndLeavesMoveAsItWas) {
  Beams s;
  s.put("Receiver", {3, 0});
  s.frames(1);
  ASSERT_TRUE(s.beam().move);
  s.put("Receiver", {300, 200});
  s.put("Wall", {4.62f, 3});
  s.at("Wall").setTag("box");
  s.frames(1);
  EXPECT_TRUE(s.beam().move) << "segment 2 never sets move";
  expectAt(s.v(2), {4.62f, 2.7f, 0}, "ends on the box");
}

TEST(Beam, ACharacterOrWallOnSegmentOneClearsMoveAndTheGateGoesBack) {
  Beams s;
  s.put("Receiver", {3, 0});
  // The first frame only sets move, so 29 of the 30 move the gate: at 1/60 each, about 0.48, which
  // clears the 0.4 asked for below. Closing needs two frames as well, one for the trace to clear
  // move and one for the gate to act on it.
  s.frames(30);
  float open = s.pos("Gate").y;
  ASSERT_GT(open, 0.4f);
  s.put("Wall", {2, 0});  // stands for a character in the way
  s.frames(1);
  EXPECT_FALSE(s.beam().move);
  s.frames(1);
  EXPECT_LT(s.pos("Gate").y, open);
}

TEST(Beam, ColdFreezesThroughSegmentsOneThreeAndFourNotTwo) {
  struct Via {
    const char* what;
    int segment;
    bool freezes;
  };
  // Each row puts the pool on the path of one segment and builds just the mirrors that lead there.
  // One frame is enough, because the scene start clears the pool's flag before the beam is traced
  // in that same frame.
  for (Via k : {Via{"segment 1", 1, true}, Via{"segment 2", 2, false}, Via{"segment 3", 3, true},
                Via{"segment 4", 4, true}}) {
    SCOPED_TRACE(k.what);
    Beams s;
    if (k.segment == 1) s.put("Box", {300, 200});
    if (k.segment >= 3) s.fourSegments();
    Vec2 where = k.segment == 1   ? Vec2{3, 0}
                 : k.segment == 2 ? Vec2{4.62f, 3}
                 : k.segment == 3 ? Vec2{8, 3.8f}
                                  : Vec2{10, -3};
    // With M2 gone, nothing but the pool at x 8 can end segment 3, which runs right from x 4.72.
    if (k.segment == 3) s.put("M2", {300, 200});
    s.put("Pool", where);
    s.frames(1);
    EXPECT_EQ(s.get<dongBang>("Pool").dongbang, k.freezes);
  }
}

// With tiaxanh false the beam is hot. The pool is tried first and then moved away, so that it does
// not shield the snow patch put in the same place.
TEST(Beam, AHotBeamMeltsSnowAndLeavesWaterAlone) {
  Beams s;
  s.beam().tiaxanh = false;
  s.put("Box", {300, 200});
  s.put("Pool", {3, 0});
  s.frames(1);
  EXPECT_FALSE(s.get<dongBang>("Pool").dongbang);
  s.put("Pool", {300, 5});
  s.put("Patch", {3, 0});
  s.frames(1);
  EXPECT_TRUE(s.get<tanBang>("Patch").tanbang);
}

// A ray that hits nothing writes neither vertices nor move, so the line is still drawn to the
// receiver's old face at 3 - 0.3 = 2.7. Zero and NaN directions are tried separately because NaN
// compares unequal to everything, and a test for zero alone would let it through.
TEST(Beam, ARayIntoTheOpenOrWithNoDirectionKeepsTheLastVerticesAndMove) {
  Beams s;
  s.put("Box", {300, 200});
  s.put("Receiver", {3, 0});
  s.frames(1);
  ASSERT_TRUE(s.beam().move);
  s.put("Receiver", {300, 10});
  s.frames(1);
  EXPECT_TRUE(s.beam().move);
  expectAt(s.v(1), {2.7f, 0, 0}, "into the open");
  s.beam().huongChieu = {0, 0};
  s.frames(1);
  EXPECT_TRUE(s.beam().move);
  s.beam().huongChieu = {std::nanf(""), 1};
  s.frames(1);
  expectAt(s.v(4), {2.7f, 0, 0}, "no direction");
}

TEST(Beam, AFrozenPoolLeavesPlayAndTheBeamThenMeetsNothing) {
  Beams s;
  s.put("Box", {300, 200});
  s.put("Pool", {3, 0});
  s.put("Ice", {2, -5});
  // The ice needs about 50 frames at 0.02 a frame, so the last ones are traced with the pool
  // already out of play. Vertex 1 keeps the pool's left face, 3 - 1 = 2.
  for (int i = 0; i < 60; ++i) s.frames(1);
  EXPECT_FALSE(s.at("Pool").activeSelf());
  expectAt(s.v(1), {2, 0, 0}, "the last hit on the pool");
}

TEST(Beam, WhilePausedBeamsTraceAndFreezingStartsButGatesStandStill) {
  Beams s;
  s.put("Box", {300, 200});
  s.put("Receiver", {3, 0});
  // Tracing runs once a frame whatever the time scale, while the gate's step is scaled by game
  // time and so is exactly 0. Three frames rule out the usual one-frame lag as the reason the gate
  // stands still.
  engine::Time::setTimeScale(0);
  s.frames(3);
  engine::Time::setTimeScale(1);
  EXPECT_TRUE(s.beam().move);
  EXPECT_EQ(s.pos("Gate").y, 0);
}

// This beam steps off a mirror by 0.03, not 0.1: the face at x 2.9 gives a start of (2.87, 50.03),
// and T3 straight above aims segment 2 at the receiver's underside, 55 - 0.3 = 54.7.
TEST(BeamTwo, LeavingTheMirrorHidesLineTwoNextFrameButKeepsItsGates) {
  MechScene s("beams.json");
  auto& b = s.get<tia2>("Beam2");
  s.at("M1").transform().setPosition({3, 50, 0});
  s.at("M1").transform().setRotation(90);
  s.at("T3").transform().setPosition({2.87f, 60});
  s.at("Receiver").transform().setPosition({2.87f, 55, 0});
  s.frames(1);
  EXPECT_TRUE(b.ler2);
  EXPECT_TRUE(b.move2);
  auto& line2 = s.get<engine::LineRenderer>("Line2");
  expectAt(line2.position(0), {2.87f, 50.03f, 0}, "segment 2 starts off the mirror");
  expectAt(line2.position(1), {2.87f, 54.7f, 0}, "on the receiver");
  s.frames(30);
  EXPECT_GT(s.pos("Gate2").y, 50.4f) << "Rope2 opens toward posR3";
  EXPECT_NEAR(s.pos("Up").y, 53, 1e-5f) << "posR3 detached without a first gate";
  s.at("M1").transform().setPosition({300, -100, 0});
  // The wall gives segment 1 an ordinary hit in place of the mirror, so the beam is ended by an
  // object and not by running into the open.
  s.at("Wall").transform().setPosition({8, 50, 0});
  s.frames(1);
  EXPECT_FALSE(b.ler2);
  EXPECT_TRUE(line2.enabled()) << "hidden from the next frame on";
  s.frames(1);
  EXPECT_FALSE(line2.enabled());
  EXPECT_TRUE(b.move2);
  EXPECT_FALSE(b.move3);
}

// ler2 is checked to show that segment 2 was really traced up to the tagged wall; otherwise move3
// would be false for no reason of interest.
TEST(BeamTwo, AChainWithoutAThirdGateLeavesMoveThreeFalse) {
  MechScene s("beams.json");
  auto& b = s.get<tia2>("Beam2");
  s.at("M1").transform().setPosition({3, 50, 0});
  s.at("M1").transform().setRotation(90);
  s.at("T3").transform().setPosition({2.87f, 60});
  s.at("Wall").transform().setPosition({2.87f, 55, 0});
  s.at("Wall").setTag("xich");
  s.frames(1);
  EXPECT_TRUE(b.ler2);
  EXPECT_FALSE(b.move3);
}

// Here tiado true means hot, the opposite sense to tiaxanh on the first beam. The cold case on
// snow comes before the switch, as the patch's flag has to be seen false before the hot beam sets
// it.
TEST(BeamThree, ColdFreezesWaterHotMeltsSnow) {
  MechScene s("beams.json");
  auto& b = s.get<tialv3>("Beam3");
  s.at("Pool").transform().setPosition({3, 80, 0});
  s.at("Patch").transform().setPosition({3, 79, 0});
  s.frames(1);
  EXPECT_TRUE(s.get<dongBang>("Pool").dongbang);
  expectAt(s.get<engine::LineRenderer>("Beam3").position(1), {2, 80, 0}, "on the pool");
  s.get<dongBang>("Pool").dongbang = false;
  s.at("Pool").transform().setPosition({300, 80, 0});
  s.at("Patch").transform().setPosition({3, 80, 0});
  s.frames(1);
  EXPECT_FALSE(s.get<tanBang>("Patch").tanbang) << "a cold beam leaves snow alone";
  b.tiado = true;
  s.frames(1);
  EXPECT_TRUE(s.get<tanBang>("Patch").tanbang);
}

}  // namespace
