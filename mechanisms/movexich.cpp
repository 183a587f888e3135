/*
 * Scrolls a chain's image by writing a texture offset computed from game time whenever the shared
 * flag xich::len is set. The renderer is looked up once in start and reused by each update.
 */
#include "mechanisms/movexich.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Registry.hpp"
#include "engine/core/Time.hpp"
#include "mechanisms/SceneRules.hpp"
#include "mechanisms/xich.hpp"

void movexich::start() {
  rend = gameObject().getComponent<engine::SpriteRenderer>();
}

void movexich::update() {
  // Returning here leaves the last offset in place, so the links freeze where they are.
  if (!xich::len) return;
  engine::SpriteRenderer* r = need(rend, "rend", "add a SpriteRenderer to the chain's image");
  if (!r) return;
  // The renderer wraps the offset into one texture length.
  r->material.textureOffset = {0, float(engine::Time::time() * double(scrollSpeed))};
}

engine::ClassInfo movexich::describe() {
  return engine::ClassBuilder<movexich>("movexich")
      .field("scrollSpeed", &movexich::scrollSpeed)
      .field("rend", &movexich::rend)
      .check([](const movexich& c, std::string& field, std::string& error) {
        // The component itself is checked, not the rend field, because start overwrites that field
        // with its own lookup.
        return mech::SceneRules("movexich", field, error)
            .finite(c.scrollSpeed, "scrollSpeed")
            .rule(c.gameObject().getComponent<engine::SpriteRenderer>() != nullptr, "rend",
                  "the scrolling image needs a SpriteRenderer on its own object")
            .ok();
      })
      .build();
}
