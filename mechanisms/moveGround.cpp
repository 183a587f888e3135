#include "mechanisms/moveGround.hpp"

#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "mechanisms/Motion.hpp"
#include "mechanisms/SceneRules.hpp"

// The points may be placed under the platform; they stay where they were put.
void moveGround::start() {
  mech::detach(pos1.get());
  mech::detach(pos2.get());
  pos = pos1;
}

void moveGround::update() {
  engine::GameObject* target = need(pos, "pos", "set pos1 and pos2 in the scene");
  if (!target) return;
  engine::Transform& self = transform();
  mech::stepToward(self, target->transform(), engine::Time::deltaTime());
  // A step lands exactly, so the platform turns back in the frame it arrives.
  engine::GameObject* a = need(pos1, "pos1");
  if (!a) return;
  if (mech::samePlace(self.position(), a->transform().position())) pos = pos2;
  engine::GameObject* b = need(pos2, "pos2");
  if (!b) return;
  if (mech::samePlace(self.position(), b->transform().position())) pos = pos1;
}

engine::ClassInfo moveGround::describe() {
  return engine::ClassBuilder<moveGround>("moveGround")
      .field("pos1", &moveGround::pos1)
      .field("pos2", &moveGround::pos2)
      .field("pos", &moveGround::pos)
      .check([](const moveGround& c, std::string& field, std::string& error) {
        return mech::SceneRules("moveGround", field, error)
            .need(c.pos1, "pos1", "the first end point of the platform's run")
            .need(c.pos2, "pos2", "the second end point of the platform's run")
            .ok();
      })
      .build();
}
