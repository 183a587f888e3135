/*
 * Casts one ray each frame from pos2 toward pos1, ends the drawn line at the hit and passes the
 * hit to heatOrCold, whose second argument is true for a cold beam. start() has to fetch the line
 * first, because update() returns before casting when there is none.
 */
#include "mechanisms/tialv3.hpp"

#include "engine/core/Registry.hpp"
#include "mechanisms/BeamTrace.hpp"
#include "mechanisms/SceneRules.hpp"

void tialv3::start() {
  lr = gameObject().getComponent<engine::LineRenderer>();
  if (engine::LineRenderer* line = lr.get()) mech::takeIntoWorld(*line);
}

void tialv3::update() {
  engine::LineRenderer* line = need(lr, "lr", "give the emitter a LineRenderer");
  if (!line) return;
  mech::setVertex(*line, 0, transform().position());
  engine::GameObject* aim = need(pos1, "pos1");
  engine::GameObject* from = aim ? need(pos2, "pos2") : nullptr;
  if (!from) return;
  engine::Vec3 a = aim->transform().position(), s = from->transform().position();
  pos = {a.x - s.x, a.y - s.y};
  engine::RaycastHit2D hit = mech::castBeam({s.x, s.y}, pos);
  // With nothing hit, vertex 1 stays where the last hit put it and nothing is heated or cooled.
  if (!hit) return;
  mech::setVertex(*line, 1, hit.point);
  mech::heatOrCold(hit, !tiado);
}

engine::ClassInfo tialv3::describe() {
  return engine::ClassBuilder<tialv3>("tialv3")
      .field("lr", &tialv3::lr)
      .field("pos1", &tialv3::pos1)
      .field("pos2", &tialv3::pos2)
      .field("pos", &tialv3::pos)
      .field("tiado", &tialv3::tiado)
      .check([](const tialv3& c, std::string& field, std::string& error) {
        return mech::SceneRules("tialv3", field, error)
            .line(c.gameObject())
            .apart(c.pos1, c.pos2, "pos1", "pos2")
            .ok();
      })
      .build();
}
