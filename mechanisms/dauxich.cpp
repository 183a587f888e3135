/*
 * Turns the head's contacts with stops into the shared flag xich::len: touching one clears it,
 * leaving one sets it. The flag is static, so one head's contact acts on everything that reads it,
 * and the latest event decides its value.
 */
#include "mechanisms/dauxich.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/physics/Physics.hpp"
#include "mechanisms/SceneRules.hpp"
#include "mechanisms/xich.hpp"

void dauxich::onCollisionEnter2D(const engine::Collision2D& c) {
  if (c.tag() == "pos") xich::len = false;
}

void dauxich::onCollisionExit2D(const engine::Collision2D& c) {
  if (c.tag() == "pos") xich::len = true;
}

engine::ClassInfo dauxich::describe() {
  return engine::ClassBuilder<dauxich>("dauxich")
      .check([](const dauxich& c, std::string& field, std::string& error) {
        const auto* body = c.gameObject().getComponent<engine::Rigidbody2D>();
        // Not a field: the message reads "object 'X', dauxich: ...".
        mech::SceneRules rules("dauxich", field, error);
        if (!body || body->bodyType() != engine::BodyType::Dynamic) {
          field = "dauxich";
          error =
              "the chain head needs a dynamic Rigidbody2D on its own object (bodyType 0): only a "
              "moving body hears its contacts with the stops";
        }
        // The rules object holds a reference to field, so the assignment above is what makes this
        // false.
        return rules.ok();
      })
      .build();
}
