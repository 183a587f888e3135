// The list of game behaviours a scene can name. Each class describes itself beside its own code.
#include "app/GameRegistry.hpp"

#include "characters/FireController.hpp"
#include "characters/IceController.hpp"
#include "characters/cameraControll.hpp"
#include "characters/moveTestObj.hpp"
#include "engine/core/Registry.hpp"
#include "host/ADGGType.hpp"
#include "host/ADManager.hpp"
#include "host/InertEnable.hpp"
#include "level/ControlsHint.hpp"
#include "level/InputManager.hpp"
#include "level/SliderBar.hpp"
#include "level/touchButton.hpp"
#include "mechanisms/KCtext.hpp"
#include "mechanisms/KimCuong.hpp"
#include "mechanisms/OpenDoor.hpp"
#include "mechanisms/TiaController.hpp"
#include "mechanisms/controllerRope.hpp"
#include "mechanisms/controllerRope2.hpp"
#include "mechanisms/gatCan.hpp"
#include "mechanisms/moveGround.hpp"
#include "mechanisms/openDoorIce.hpp"
#include "mechanisms/phanLuc.hpp"

namespace game {

void registerAllClasses() {
  // Once per process; a test may have registered some classes of its own before.
  static bool done = false;
  if (done) return;
  done = true;
  // Gathered apart first, then only what is not there yet is added: a test (or a tool) may have
  // registered some engine or game classes on its own, in any order.
  engine::Registry gathered;
  auto& r = gathered;
  engine::registerEngineClasses(r);
  r.add(FireController::describe());
  r.add(IceController::describe());
  r.add(cameraControll::describe());
  r.add(moveTestObj::describe());
  r.add(OpenDoor::describe());
  r.add(openDoorIce::describe());
  r.add(KCtext::describe());
  r.add(KimCuong::describe());
  r.add(controllerRope::describe());
  r.add(controllerRope2::describe());
  r.add(gatCan::describe());
  r.add(TiaController::describe());
  r.add(moveGround::describe());
  r.add(phanLuc::describe());
  r.add(InputManager::describe());
  r.add(touchButton::describe());
  r.add(ControlsHint::describe());
  r.add(SliderBar::describe());
  r.add(ADManager::describe());
  r.add(ADGGType::describe());
  r.add(InertEnable::describe());
  auto& global = engine::Registry::instance();
  for (const engine::ClassInfo& info : gathered.all())
    if (!global.find(info.name)) global.add(info);
}

}  // namespace game
