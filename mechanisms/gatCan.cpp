/*
 * Reads the sign of the lever's rotation each frame and drives either a gate or two mirrors from
 * it. Whether Rope is set picks the mode in start(), update() and the scene check alike.
 */
#include "mechanisms/gatCan.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

void gatCan::start() {
  // Without a gate the two points play no part, so they keep their parents.
  if (!Rope) return;
  mech::detach(pos1.get());
  mech::detach(pos2.get());
}

float gatCan::lean() const {
  // A lever turned by 30° gives sin(15°), about 0.26; one turned by -30° gives about -0.26.
  return transform().rotationQuat().z;
}

void gatCan::update() {
  // Exactly upright gives 0, which counts as not leaning.
  bool leaning = lean() > 0;
  float dt = engine::Time::deltaTime();
  if (engine::GameObject* gate = Rope.get()) {
    engine::GameObject* to = leaning ? need(pos2, "pos2") : need(pos1, "pos1");
    if (!to) return;
    mech::stepToward(gate->transform(), to->transform(), dt);
    // Gate mode ends here, so mirrors that are also set stay still.
    return;
  }
  engine::GameObject* first = need(guong, "guong");
  if (!first) return;
  mech::easeToward(first->transform(), leaning ? 0.f : 90.f, dt);
  engine::GameObject* second = need(guong2, "guong2");
  if (!second) return;
  mech::easeToward(second->transform(), leaning ? -90.f : 90.f, dt);
}

engine::ClassInfo gatCan::describe() {
  return engine::ClassBuilder<gatCan>("gatCan")
      .field("Rope", &gatCan::Rope)
      .field("pos1", &gatCan::pos1)
      .field("pos2", &gatCan::pos2)
      .field("guong", &gatCan::guong)
      .field("guong2", &gatCan::guong2)
      .check([](const gatCan& c, std::string& field, std::string& error) {
        mech::SceneRules rules("gatCan", field, error);
        if (c.Rope.get())
          rules.need(c.pos1, "pos1", "where the gate stands while the lever is upright or leans right")
              .need(c.pos2, "pos2", "where the gate goes while the lever leans left");
        else
          rules.need(c.guong, "guong", "the first mirror (no Rope: the lever turns mirrors)")
              .need(c.guong2, "guong2", "the second mirror (no Rope: the lever turns mirrors)");
        return rules.ok();
      })
      .build();
}
