/*
 * Widens a sheet by one step per call and, at full width, clears the caller's flag and deactivates
 * the owner.
 */
#include "mechanisms/SheetGrowth.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace mech {

void growSheet(bool& flag, engine::GameObject* sheet, float scaleMax, engine::GameObject& owner) {
  if (!flag || !sheet) return;
  sheet->setActive(true);
  engine::Transform& t = sheet->transform();
  engine::Vec3 s = t.localScale();
  s.x += kSheetGrowth;
  if (s.x >= scaleMax) {
    // With scaleMax 1, a step from 0.99 gives 1.01, cut back to 1 here.
    s.x = scaleMax;
    t.setLocalScale(s);
    flag = false;
    owner.setActive(false);
    return;
  }
  t.setLocalScale(s);
}

}  // namespace mech
