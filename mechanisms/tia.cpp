#include "mechanisms/tia.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "mechanisms/BeamTrace.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

namespace {

// Where the next segment starts after each kind of reflector.
constexpr engine::Vec2 kAfterBox{-0.38f, -0.38f};
constexpr engine::Vec2 kAfterMirror{0.1f, -0.1f};

engine::Vec2 xy(const engine::GameObject& g) {
  engine::Vec3 p = g.transform().position();
  return {p.x, p.y};
}

// Vertices `from` to 4 at the point where a segment ended.
void endAt(engine::LineRenderer& line, int from, engine::Vec2 p) {
  for (int i = from; i <= 4; ++i) mech::setVertex(line, i, p);
}

}  // namespace

void tia::start() {
  if (Rope) {
    mech::detach(pos1.get());
    mech::detach(pos2.get());
  }
  lr = gameObject().getComponent<engine::LineRenderer>();
  move = dongbang = tanbang = false;
  if (engine::LineRenderer* line = lr.get()) {
    mech::takeIntoWorld(*line);
    line->setPositionCount(5);
  }
}

// The segments are written out one by one, not looped: each has its own reflector, offset and
// effects, and there are never more than four rays.
void tia::update() {
  if (engine::GameObject* gate = Rope.get()) {
    engine::GameObject* to = move ? need(pos2, "pos2") : need(pos1, "pos1");
    if (!to) return;
    mech::stepToward(gate->transform(), to->transform(), engine::Time::deltaTime());
  }
  engine::LineRenderer* line = need(lr, "lr", "give the emitter a LineRenderer");
  if (!line) return;
  engine::Vec3 self = transform().position();
  mech::setVertex(*line, 0, self);
  bool cold = tiaxanh;

  // Segment 1: along huongChieu; only a box reflects it.
  engine::Vec2 start{self.x, self.y};
  const engine::RaycastHit2D hit1 = mech::castBeam(start, huongChieu);
  if (!hit1) return;
  if (!mech::hitIs(hit1, "box")) {
    endAt(*line, 1, hit1.point);
    mech::heatOrCold(hit1, cold);
    move = mech::hitIs(hit1, "pos");
    return;
  }
  mech::setVertex(*line, 1, hit1.point);
  start = hit1.point + kAfterBox;

  // Segment 2: toward pos12; a mirror reflects it; it never heats, cools or opens.
  engine::GameObject* aim = need(pos12, "pos12");
  if (!aim) return;
  huongChieu2 = xy(*aim) - start;
  const engine::RaycastHit2D hit2 = mech::castBeam(start, huongChieu2);
  if (!hit2) return;
  if (!mech::hitIs(hit2, "guong")) {
    endAt(*line, 2, hit2.point);
    return;
  }
  mech::setVertex(*line, 2, hit2.point);
  start = hit2.point + kAfterMirror;

  // Segment 3: toward pos13; a mirror reflects it.
  aim = need(pos13, "pos13");
  if (!aim) return;
  huongChieu3 = xy(*aim) - start;
  const engine::RaycastHit2D hit3 = mech::castBeam(start, huongChieu3);
  if (!hit3) return;
  if (!mech::hitIs(hit3, "guong")) {
    endAt(*line, 3, hit3.point);
    mech::heatOrCold(hit3, cold);
    return;
  }
  mech::setVertex(*line, 3, hit3.point);
  start = hit3.point + kAfterMirror;

  // Segment 4: toward pos14; whatever it meets ends the beam.
  aim = need(pos14, "pos14");
  if (!aim) return;
  huongChieu4 = xy(*aim) - start;
  const engine::RaycastHit2D hit4 = mech::castBeam(start, huongChieu4);
  if (!hit4) return;
  endAt(*line, 4, hit4.point);
  mech::heatOrCold(hit4, cold);
  move = mech::hitIs(hit4, "pos");
}

engine::ClassInfo tia::describe() {
  return engine::ClassBuilder<tia>("tia")
      .field("lr", &tia::lr)
      .field("huongChieu", &tia::huongChieu)
      .field("huongChieu2", &tia::huongChieu2)
      .field("huongChieu3", &tia::huongChieu3)
      .field("huongChieu4", &tia::huongChieu4)
      .field("Rope", &tia::Rope)
      .field("pos1", &tia::pos1)
      .field("pos2", &tia::pos2)
      .field("pos12", &tia::pos12)
      .field("pos13", &tia::pos13)
      .field("pos14", &tia::pos14)
      .field("move", &tia::move)
      .field("dongbang", &tia::dongbang)
      .field("tanbang", &tia::tanbang)
      .field("tiaxanh", &tia::tiaxanh)
      .check([](const tia& c, std::string& field, std::string& error) {
        mech::SceneRules rules("tia", field, error);
        rules.line(c.gameObject())
            .finite(c.huongChieu.x, "huongChieu")
            .finite(c.huongChieu.y, "huongChieu")
            .rule(c.huongChieu.x != 0 || c.huongChieu.y != 0, "huongChieu",
                  "is (0, 0): give the first segment a direction (\"x, y\", world axes, y up)");
        if (c.Rope.get())
          rules.need(c.pos1, "pos1", "where the gate rests")
              .need(c.pos2, "pos2", "where the gate opens to (the beam on a receiver)");
        return rules.ok();
      })
      .build();
}
