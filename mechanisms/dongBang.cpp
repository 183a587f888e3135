/*
 * Runs the freezing of a pool: while the flag is set, each update passes it by reference to
 * growSheet, which clears it at full width.
 */
#include "mechanisms/dongBang.hpp"

#include "engine/core/Registry.hpp"
#include "mechanisms/SceneRules.hpp"
#include "mechanisms/SheetGrowth.hpp"

void dongBang::start() {
  dongbang = false;
}

void dongBang::update() {
  if (!dongbang) return;
  // If snow is empty, growSheet returns with the flag still set, so the next update tries again.
  mech::growSheet(dongbang, need(snow, "snow"), snowScaleMax, gameObject());
}

engine::ClassInfo dongBang::describe() {
  return engine::ClassBuilder<dongBang>("dongBang")
      .field("snow", &dongBang::snow)
      .field("snowScaleMax", &dongBang::snowScaleMax)
      .field("dongbang", &dongBang::dongbang)
      .op("Freeze", &dongBang::Freeze)
      .check([](const dongBang& c, std::string& field, std::string& error) {
        return mech::SceneRules("dongBang", field, error)
            .sheet(c.snow, "snow", c.snowScaleMax, c.gameObject())
            .raySolid(c.gameObject())
            .ok();
      })
      .build();
}
