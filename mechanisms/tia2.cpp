/*
 * Moves up to three gates by last frame's results, then traces the beam again for this frame.
 * update() casts a ray from pos2 toward pos1 and, when it ends on a mirror, casts a second from
 * just beside the hit toward pos3; what the rays end on sets the flags that choose each gate's
 * target on the next frame. The cast starts at pos2 while the drawn line starts at the emitter
 * itself, so the two can differ. start() must run first, since it fetches the line that update()
 * draws with.
 */
#include "mechanisms/tia2.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "mechanisms/BeamTrace.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

namespace {

// Shifts the second segment's start a little left and up of the mirror hit: a hit at (2, 1) gives
// a start at (1.97, 1.03).
constexpr engine::Vec2 kAfterMirror{-0.03f, 0.03f};

engine::Vec2 xy(const engine::GameObject& g) {
  engine::Vec3 p = g.transform().position();
  return {p.x, p.y};
}

}  // namespace

// Every gate point that exists is detached, whichever gates are present: a beam with only its
// second gate still gets its points fixed and its line.
void tia2::start() {
  for (auto* p : {&posR1, &posR2, &posR3, &posR4}) mech::detach(p->get());
  if (Rope3) {
    mech::detach(posR5.get());
    mech::detach(posR6.get());
  }
  move = move2 = move3 = false;
  lr = gameObject().getComponent<engine::LineRenderer>();
  for (engine::LineRenderer* line : {lr.get(), lr2.get()})
    if (line) mech::takeIntoWorld(*line);
}

void tia2::update() {
  float dt = engine::Time::deltaTime();
  // Returns false only when a gate exists but the point it should move to is missing, which ends
  // this frame's update; a gate that is not set counts as done, so the following ones still move.
  auto gate = [&](const engine::Ref<engine::GameObject>& rope, bool open,
                  const engine::Ref<engine::GameObject>& to, const char* toName,
                  const engine::Ref<engine::GameObject>& rest, const char* restName) {
    engine::GameObject* g = rope.get();
    if (!g) return true;
    engine::GameObject* target = open ? need(to, toName) : need(rest, restName);
    if (!target) return false;
    mech::stepToward(g->transform(), target->transform(), dt);
    return true;
  };
  if (!gate(Rope, move, posR2, "posR2", posR1, "posR1")) return;
  if (!gate(Rope2, move2, posR3, "posR3", posR4, "posR4")) return;
  if (!gate(Rope3, move3, posR6, "posR6", posR5, "posR5")) return;

  engine::LineRenderer* second = lr2.get();
  // ler2 still holds last frame's value here, so the second line appears or disappears one frame
  // after the beam meets or leaves the mirror.
  if (second) second->setEnabled(ler2);
  engine::LineRenderer* line = need(lr, "lr", "give the emitter a LineRenderer");
  if (!line) return;
  mech::setVertex(*line, 0, transform().position());

  engine::GameObject* aim = need(pos1, "pos1");
  engine::GameObject* from = aim ? need(pos2, "pos2") : nullptr;
  if (!from) return;
  engine::Vec2 start = xy(*from);
  pos = xy(*aim) - start;
  const engine::RaycastHit2D hit = mech::castBeam(start, pos);
  // On a miss the line's end, move and ler2 keep what they held before.
  if (!hit) return;
  mech::setVertex(*line, 1, hit.point);
  move = mech::hitIs(hit, "pos");
  if (!mech::hitIs(hit, "guong")) {
    ler2 = false;
    return;
  }

  ler2 = true;
  start = hit.point + kAfterMirror;
  if (second) mech::setVertex(*second, 0, start);
  aim = need(pos3, "pos3");
  if (!aim) return;
  // Measured from the shifted start, not from the hit point, so the ray still heads exactly for
  // pos3.
  pos02 = xy(*aim) - start;
  const engine::RaycastHit2D hit2 = mech::castBeam(start, pos02);
  if (!hit2) return;
  if (second) mech::setVertex(*second, 1, hit2.point);
  move2 = mech::hitIs(hit2, "pos");
  move3 = mech::hitIs(hit2, "xich") && Rope3.get();
}

engine::ClassInfo tia2::describe() {
  return engine::ClassBuilder<tia2>("tia2")
      .field("lr", &tia2::lr)
      .field("lr2", &tia2::lr2)
      .field("pos1", &tia2::pos1)
      .field("pos2", &tia2::pos2)
      .field("pos3", &tia2::pos3)
      .field("pos4", &tia2::pos4)
      .field("Rope", &tia2::Rope)
      .field("posR1", &tia2::posR1)
      .field("posR2", &tia2::posR2)
      .field("Rope2", &tia2::Rope2)
      .field("posR3", &tia2::posR3)
      .field("posR4", &tia2::posR4)
      .field("Rope3", &tia2::Rope3)
      .field("posR5", &tia2::posR5)
      .field("posR6", &tia2::posR6)
      .field("move", &tia2::move)
      .field("move2", &tia2::move2)
      .field("move3", &tia2::move3)
      .field("pos", &tia2::pos)
      .field("pos02", &tia2::pos02)
      .field("ler2", &tia2::ler2)
      .check([](const tia2& c, std::string& field, std::string& error) {
        mech::SceneRules rules("tia2", field, error);
        rules.line(c.gameObject())
            .apart(c.pos1, c.pos2, "pos1", "pos2")
            .need(c.pos3, "pos3", "the point the second segment aims at");
        if (c.Rope.get())
          rules.need(c.posR1, "posR1", "where the first gate rests")
              .need(c.posR2, "posR2", "where the first gate opens to");
        if (c.Rope2.get())
          rules.need(c.posR3, "posR3", "where the second gate opens to")
              .need(c.posR4, "posR4", "where the second gate rests");
        if (c.Rope3.get())
          rules.need(c.posR5, "posR5", "where the third gate rests")
              .need(c.posR6, "posR6", "where the third gate opens to");
        return rules.ok();
      })
      .build();
}
