/*
 * Runs the melting of a patch: while the flag is set, each update grows the water sheet one step,
 * until growSheet clears the flag and deactivates the patch.
 */
#include "mechanisms/tanBang.hpp"

#include "engine/core/Registry.hpp"
#include "mechanisms/SceneRules.hpp"
#include "mechanisms/SheetGrowth.hpp"

void tanBang::start() {
  // Melting begins only after a later tan(true), whatever value the flag held before start.
  tanbang = false;
}

void tanBang::update() {
  if (!tanbang) return;
  mech::growSheet(tanbang, need(water, "water"), snowScaleMax, gameObject());
}

engine::ClassInfo tanBang::describe() {
  return engine::ClassBuilder<tanBang>("tanBang")
      .field("water", &tanBang::water)
      .field("snowScaleMax", &tanBang::snowScaleMax)
      .field("tanbang", &tanBang::tanbang)
      .op("tan", &tanBang::tan)
      .check([](const tanBang& c, std::string& field, std::string& error) {
        return mech::SceneRules("tanBang", field, error)
            .sheet(c.water, "water", c.snowScaleMax, c.gameObject())
            .raySolid(c.gameObject())
            .ok();
      })
      .build();
}
